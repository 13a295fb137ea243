/*
 * Draws the menu pictures without a window and writes them as PNG files. Each picture gets its own
 * engine::Runtime: a helper fills a scene, one tick and one render give an image, and the scenes
 * are unloaded before the runtime goes. Renderers outlive these runtimes and have a fixed picture
 * size, so tracks and cups share one, characters and moves a second, and the application icon has
 * a third. A picture that fails turns the exit status to 1 while the later steps are still tried;
 * an unreadable map, character or palette config or a missing renderer for tracks or riders ends
 * the run at once.
 */
#include "app/ThumbnailsCommand.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AppIcon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/MathOps.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneFrame.h"
#include "engine/render/SceneRenderSettings.h"
#include "game/content/CampaignConfig.h"
#include "game/content/SelectableCharactersConfig.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/race/TrophyMesh.h"
#include "game/race/track/TrackScene.h"
#include "game/race/track/TrackVisuals.h"
#include "game/race/track/WinterLook.h"
#include "game/rider/tricks/PosesCollection.h"
#include "game/rider/tricks/TricksCollection.h"
#include "game/rider/visual/RiderPalette.h"
#include "game/rider/visual/RiderVisual.h"
#include "game/services/WorldLayers.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// The card's picture (MapCard "Scale/Image", 384×234 canvas units) at twice its size.
constexpr glm::ivec2 c_trackSize{768, 468};
// Characters and moves are both drawn at this size; a move's small icon is scaled down from it,
// from 256 to 64 pixels a side.
constexpr glm::ivec2 c_iconSize{256, 256};
constexpr float c_frame = 1.0f / 60.0f;

// Gives null, with the reason on stderr, when no context can be made, so callers must test the
// result before drawing.
std::unique_ptr<engine::Renderer> OffscreenRenderer(glm::ivec2 size) {
    std::string error;
    auto device = engine::RenderDevices::CreateOffscreen(size, &error);
    if (!device) {
        std::fprintf(stderr, "thumbnails: No offscreen OpenGL 3.3 context: %s\n", error.c_str());
        return nullptr;
    }
    return std::make_unique<engine::Renderer>(std::move(device));
}

// Draws the live scenes once.
std::optional<engine::Image> Draw(engine::Runtime& runtime, engine::Renderer& renderer) {
    // The tick comes before the frame is built, so the picture shows the scenes after one step of
    // 1/60 s.
    runtime.Tick(c_frame);
    renderer.Render(engine::SceneFrame::Build(runtime.Scenes()));
    return renderer.Capture();
}

// Takes the optional as it comes from Draw, so a failed capture and a failed write are reported in
// one place. Missing parent folders are made first; a folder that already exists is no error.
// Written paths go to stdout and failures to stderr.
bool Write(const std::optional<engine::Image>& image, const fs::path& file) {
    std::error_code failed;
    fs::create_directories(file.parent_path(), failed);
    // The image test must stay ahead of PngFile::Write, which dereferences the optional.
    if (!image || failed || !engine::PngFile::Write(file.string(), *image)) {
        std::fprintf(stderr, "thumbnails: could not write %s\n", file.string().c_str());
        return false;
    }
    std::printf("%s\n", file.string().c_str());
    return true;
}

// Draws the live scenes once and writes the picture.
bool Shoot(engine::Runtime& runtime, engine::Renderer& renderer, const fs::path& file) {
    return Write(Draw(runtime, renderer), file);
}

// Gives the camera back so that the caller can still change what is set here: the tracks set a far
// clip, the moves replace both sky colours. The view direction is at - from, so the two points
// must differ.
engine::Camera& AddCamera(engine::Scene& scene, const engine::Vec3& from, const engine::Vec3& at, float fov) {
    engine::GameObject& object = scene.CreateObject("ThumbnailCamera");
    object.GetTransform().SetPositionAndRotation(from, engine::MathOps::Look(at - from));
    auto* camera = object.AddComponent<engine::Camera>();
    camera->SetFieldOfView(fov);
    camera->SetBackground(glm::vec4(game::WinterLook::c_horizon, 1.0f));
    camera->SetSkyZenith(glm::vec4(game::WinterLook::c_zenith, 1.0f));
    // The shared world only (no player's private signs and plates).
    std::uint32_t mask = engine::Layers::kEverything;
    for (const auto& names : {game::WorldLayers::c_worldLayerNames, game::WorldLayers::c_worldUILayerNames}) {
        for (std::string_view name : names) {
            // Starting from all layers, each named private layer loses its bit. The names are
            // looked up here, after RunThumbnailsCommand has called WorldLayers::EnsureDefined.
            mask &= ~engine::Layers::Bit(engine::Layers::NameToLayer(name));
        }
    }
    camera->SetCullingMask(mask);
    return *camera;
}

// "Tracks/pinewood_run" → "pinewood_run".
std::string TrackId(const std::string& sceneAsset) {
    // Only the last slash counts, so "a/b/c" gives "c"; a name without a slash is returned whole.
    const size_t slash = sceneAsset.rfind('/');
    return slash == std::string::npos ? sceneAsset : sceneAsset.substr(slash + 1);
}

// Registers the scene with a callback that dresses the track and places the camera, then loads it.
// The callback holds references to locals of this function, which is sound because the runtime
// that keeps it is a local too.
bool ShootTrack(const engine::DataFolder& data, engine::Renderer& renderer, const std::string& id,
                const fs::path& file) {
    engine::Runtime runtime;
    bool built = false;
    game::RegisterTrackScene(
        runtime.Scenes(), data, id, [&built, &data](engine::Scene& scene, const game::BuiltTrack& track) {
            game::TrackVisuals::Decorate(track, scene, game::TrackLook::Find(&data, track.description.look));
            // Above the start gate, down the first stretch of the run to its sky
            // and mountains, with the fog pushed back so the whole stretch shows.
            const float spawn = track.description.spawn.at;
            const engine::Vec3 from = track.line->At(spawn).Across(0.0f, 11.0f);
            const engine::Vec3 at = track.line->At(spawn + 80.0f).Across(0.0f, 0.0f);
            AddCamera(scene, from, at, 60.0f).SetFarClip(400.0f);
            // The fog ends at 380, short of the far clip of 400, so the distance fades out before
            // the far plane cuts it off.
            engine::FogSettings& fog = engine::SceneRenderSettings::Of(scene).fog;
            fog.start = 120.0f;
            fog.end = 380.0f;
            built = true;
        });
    // The flag is tested as well as the load, since only the callback adds the camera and a
    // picture without it would be worthless.
    if (!runtime.Scenes().LoadScene(id) || !built) {
        std::fprintf(stderr, "thumbnails: the track %s could not be built\n", id.c_str());
        return false;
    }
    // The result is kept so that the scenes are unloaded whether or not the file was written.
    const bool written = Shoot(runtime, renderer, file);
    runtime.Scenes().UnloadAll();
    return written;
}

// A cup's card: its trophy in the cup's colour before the start of the cup's first track.
bool ShootCup(const engine::DataFolder& data, engine::Renderer& renderer, const game::CampaignConfig& cup,
              const fs::path& file) {
    // The first map gives the start line, and front() on an empty list is undefined, so a cup
    // without maps counts as failed here.
    if (cup.maps.empty()) {
        return false;
    }
    const std::string id = TrackId(cup.maps.front()->sceneAsset);
    const glm::vec4 color{cup.campaignColor.r, cup.campaignColor.g, cup.campaignColor.b, 1.0f};
    engine::Runtime runtime;
    bool built = false;
    game::RegisterTrackScene(
        runtime.Scenes(), data, id,
        [&built, &color, &data](engine::Scene& scene, const game::BuiltTrack& track) {
            game::TrackVisuals::Decorate(track, scene, game::TrackLook::Find(&data, track.description.look));
            // Low at the start, the trophy a few metres down the run.
            const float spawn = track.description.spawn.at;
            const engine::Vec3 from = track.line->At(spawn).Across(0.0f, 2.2f);
            const engine::Vec3 stand = track.line->At(spawn + 4.5f).Across(0.0f, 0.0f);
            engine::GameObject& trophy = scene.CreateObject("Trophy");
            // The height is left out of the facing direction: the trophy turns towards the camera
            // but stays upright instead of leaning back to the raised eye.
            trophy.GetTransform().SetPositionAndRotation(
                stand, engine::MathOps::Look(engine::Vec3(from.x - stand.x, 0.0f, from.z - stand.z)));
            auto* look = trophy.AddComponent<engine::MeshRenderer>();
            look->SetMesh(game::TrophyMesh(color));
            look->SetMaterial(std::make_shared<engine::Material>(engine::ShaderKind::Lit, "Trophy"));
            // Aims 0.95 above the trophy's foot, so the cup and not the ground sits in the middle
            // of the picture.
            AddCamera(scene, from, stand + engine::Vec3(0.0f, 0.95f, 0.0f), 50.0f).SetFarClip(400.0f);
            engine::FogSettings& fog = engine::SceneRenderSettings::Of(scene).fog;
            fog.start = 60.0f;
            fog.end = 300.0f;
            built = true;
        });
    if (!runtime.Scenes().LoadScene(id) || !built) {
        std::fprintf(stderr, "thumbnails: the cup %s could not be drawn\n", cup.campaignName.c_str());
        return false;
    }
    const bool written = Shoot(runtime, renderer, file);
    runtime.Scenes().UnloadAll();
    return written;
}

// Both references point into the staged scene, so they may be used only until its scenes are
// unloaded.
struct StagedRider {
    engine::Transform& spin;  // turns the rider's body
    engine::Camera& camera;
};

// A rider in the sun, seen from `from`.
StagedRider StageRider(engine::Scene& scene, const game::RiderPalette::Look& look, const engine::Vec3& from,
                       const engine::Vec3& at, float fov) {
    engine::GameObject& rider = scene.CreateObject("Rider");
    engine::GameObject& spin = rider.CreateChild("Spin");
    game::RiderVisual::Attach(rider, spin, look, 0u);
    engine::Camera& camera = AddCamera(scene, from, at, fov);
    engine::GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetRotation(engine::MathOps::Look(engine::Vec3(-0.4f, -0.8f, -0.5f)));
    sun.AddComponent<engine::DirectionalLight>();
    return {spin.GetTransform(), camera};
}

// The middle of a standing rider, which a trick turns it about.
constexpr float c_riderMiddle = 0.85f;
// A trick's icon shows the rider this far into the trick: its pose and a part of its spin.
constexpr float c_trickMoment = 0.3f;
// Side in pixels of the scaled copy, which is made from the finished icon without a second render.
constexpr int c_smallIconSize = 64;

// A trick's or pose's icon: the rider turned as the move turns it, against the
// move's colour, so the HUD's slots show what the move does at a glance.
std::optional<engine::Image> DrawMove(engine::Renderer& renderer, const game::RiderPalette::Look& look,
                                      const engine::Vec3& turnDegrees, const engine::Color& color) {
    engine::Runtime runtime;
    const StagedRider staged =
        StageRider(runtime.Scenes().ActiveScene(), look, {3.1f, c_riderMiddle + 0.9f, 3.3f},
                   {0.0f, c_riderMiddle, 0.0f}, 38.0f);
    // The angles come in degrees about x, y and z, while glm::quat takes radians.
    const engine::Quat turn = glm::quat(glm::radians(turnDegrees));
    const engine::Vec3 middle{0.0f, c_riderMiddle, 0.0f};
    staged.spin.SetLocalRotation(turn);
    // A rotation alone would swing the body about its feet, so this offset puts the middle back
    // where it was. For half a turn about x, the middle (0, 0.85, 0) goes to (0, -0.85, 0), the
    // offset is (0, 1.7, 0), and the rider hangs head down with its middle still at 0.85.
    staged.spin.SetLocalPosition(middle - turn * middle);
    staged.camera.SetBackground(glm::vec4(color.r, color.g, color.b, 1.0f));
    // The top of the sky is the move's colour taken 45% of the way to white: a channel of 0.2
    // becomes 0.2 * 0.55 + 0.45 = 0.56.
    staged.camera.SetSkyZenith(
        glm::vec4(glm::mix(glm::vec3(color.r, color.g, color.b), glm::vec3(1.0f), 0.45f), 1.0f));
    std::optional<engine::Image> image = Draw(runtime, renderer);
    runtime.Scenes().UnloadAll();
    return image;
}

// Draws the tricks first and then the poses, all with the one look given. Both collections must
// load before anything is drawn; after that, a failed icon does not stop the others.
bool ShootMoves(const engine::DataFolder& data, engine::Renderer& renderer,
                const game::RiderPalette::Look& look, const fs::path& root) {
    auto tricks = game::TricksCollection::Load(data);
    auto poses = game::PosesCollection::Load(data);
    if (!tricks || !poses) {
        std::fprintf(stderr, "thumbnails: %s\n", (!tricks ? tricks.Error() : poses.Error()).c_str());
        return false;
    }
    bool ok = true;
    for (const auto& entry : tricks->Entries()) {
        const game::TrickConfig& trick = *entry.asset;
        // Adds the spin reached at c_trickMoment to the fixed pose angles: a loop speed of 360 on
        // one axis adds 360 * 0.3 = 108 degrees there.
        const engine::Vec3 turn =
            trick.trickData.spinPoseEuler + trick.trickData.spinLoopSpeeds * c_trickMoment;
        // One drawing serves both the icon and the small icon.
        const std::optional<engine::Image> icon = DrawMove(renderer, look, turn, trick.color);
        if (!trick.icon.empty()) {
            // Write stands left of the && so that an earlier failure cannot skip this file.
            ok = Write(icon, root / trick.icon) && ok;
        }
        if (!trick.smallIcon.empty()) {
            // Scaling needs an image, so a failed drawing is passed on as an empty optional and
            // Write reports it.
            ok = Write(icon ? std::optional(AppIcon::Scaled(*icon, c_smallIconSize)) : std::nullopt,
                       root / trick.smallIcon) &&
                 ok;
        }
    }
    for (const auto& entry : poses->Entries()) {
        const game::PoseConfig& pose = *entry.asset;
        if (!pose.icon.empty()) {
            // Held in the air, a little turned and tipped: a grab, not a spin.
            const float side = 25.0f + 12.0f * static_cast<float>(pose.poseData.animatorPoseId);
            // Only the middle angle depends on the pose: id 0 is turned 25 degrees and id 2 is
            // turned 25 + 24 = 49, with the same tip of -12 and roll of 8.
            ok = Write(DrawMove(renderer, look, {-12.0f, side, 8.0f}, pose.color), root / pose.icon) && ok;
        }
    }
    return ok;
}

// Keeps the winter sky that AddCamera sets, where DrawMove puts the move's colour behind the
// rider.
bool ShootRider(engine::Renderer& renderer, const game::RiderPalette::Look& look, const fs::path& file) {
    engine::Runtime runtime;
    // The whole rider, a little from the side.
    StageRider(runtime.Scenes().ActiveScene(), look, {1.5f, 1.4f, 3.6f}, {0.0f, 0.85f, 0.0f}, 36.0f);
    const bool written = Shoot(runtime, renderer, file);
    runtime.Scenes().UnloadAll();
    return written;
}

// The application icon: the first character close up from below, against the
// sky, drawn once large and written at every size of the icon theme.
bool ShootAppIcon(const game::RiderPalette::Look& look, const fs::path& root) {
    // The master picture has its own size, so it cannot use the renderer of the character icons.
    std::unique_ptr<engine::Renderer> renderer =
        OffscreenRenderer({AppIcon::c_masterSize, AppIcon::c_masterSize});
    if (!renderer) {
        return false;
    }
    engine::Runtime runtime;
    StageRider(runtime.Scenes().ActiveScene(), look, {1.3f, 0.35f, 2.9f}, {0.0f, 0.8f, 0.0f}, 44.0f);
    const std::optional<engine::Image> master = Draw(runtime, *renderer);
    runtime.Scenes().UnloadAll();
    bool ok = master.has_value();
    for (int size : AppIcon::Sizes()) {
        // Here ok comes first on purpose: it starts false without a master picture, which keeps
        // *master from being read, and the first size that fails ends the writing.
        ok = ok && Write(AppIcon::Scaled(*master, size), root / AppIcon::FileName(size));
    }
    return ok;
}

}  // namespace

// Answers 0 when every picture asked for was written, 1 when something could not be read, drawn or
// written, and 2 for too many arguments or no data folder.
int RunThumbnailsCommand(const ToolContext& context) {
    if (context.args.size() > 1) {
        std::fprintf(stderr, "usage: splitslope thumbnails [FOLDER]\n");
        return 2;
    }
    if (!context.data) {
        std::fprintf(stderr, "thumbnails: no data folder (--data-dir)\n");
        return 2;
    }
    const engine::DataFolder& data = *context.data;
    // Only the output moves with the argument; configs and tracks are read from the data folder in
    // either case.
    const fs::path root = context.args.empty() ? fs::path(data.Root()) : fs::path(context.args[0]);
    auto maps = game::SelectableMapsConfig::Load(data, "Content/Maps.json");
    auto characters = game::SelectableCharactersConfig::Load(data, "Content/Characters.json");
    auto palette = game::RiderPalette::Load(data);
    // A null entry stands for a config that loaded. The first error found is printed and ends the
    // run, since the steps below dereference all three.
    for (const std::string* problem :
         {maps ? nullptr : &maps.Error(), characters ? nullptr : &characters.Error(),
          palette ? nullptr : &palette.Error()}) {
        if (problem) {
            std::fprintf(stderr, "thumbnails: %s\n", problem->c_str());
            return 1;
        }
    }
    game::WorldLayers::EnsureDefined();
    std::unique_ptr<engine::Renderer> tracks = OffscreenRenderer(c_trackSize);
    if (!tracks) {
        return 1;
    }
    bool ok = true;
    for (const auto& map : maps->maps) {
        // Empty entries and maps without a thumbnail path are passed over and do not count as
        // failures.
        if (map && !map->mapThumbnail.empty()) {
            ok = ShootTrack(data, *tracks, TrackId(map->sceneAsset), root / map->mapThumbnail) && ok;
        }
    }
    // Cups are loaded against the maps read above. If that fails, only the cup cards are lost: the
    // riders and icons are still drawn and the status becomes 1.
    if (auto cups = game::CampaignConfig::LoadAll(data, "Content/Cups.json", *maps)) {
        for (const auto& cup : *cups) {
            if (cup && !cup->image.empty()) {
                ok = ShootCup(data, *tracks, *cup, root / cup->image) && ok;
            }
        }
    } else {
        std::fprintf(stderr, "thumbnails: %s\n", cups.Error().c_str());
        ok = false;
    }
    // Lets go of the track renderer before the next one is made, so only one offscreen context is
    // held at a time.
    tracks.reset();
    std::unique_ptr<engine::Renderer> riders = OffscreenRenderer(c_iconSize);
    if (!riders) {
        return 1;
    }
    std::optional<game::RiderPalette::Look> first;
    for (const auto& character : characters->characters) {
        if (character.icon.empty() || character.characterSkins.empty()) {
            continue;
        }
        const game::RiderPalette::Look look =
            palette->Find(character.characterName, character.characterSkins.front().skinName, "");
        ok = ShootRider(*riders, look, root / character.icon) && ok;
        // Keeps the look of the first character that has both an icon path and a skin, even if its
        // picture failed; the moves and the application icon need it.
        first = first ? first : look;
    }
    if (!first) {
        std::fprintf(stderr, "thumbnails: no character to draw the application icon with\n");
        return 1;
    }
    ok = ShootMoves(data, *riders, *first, root) && ok;
    riders.reset();
    ok = ShootAppIcon(*first, root) && ok;
    return ok ? 0 : 1;
}

}  // namespace app
