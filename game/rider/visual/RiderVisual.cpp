/*
 * Assembles a rider's visible parts on its game objects. The first Attach builds the model,
 * registers its two renderers, hands the model to a new poser and adds the shadow; the palette
 * overload resolves the names to a look, calls the first and then lets the poser follow later
 * changes.
 */
#include "game/rider/visual/RiderVisual.h"

#include "engine/core/GameObject.h"
#include "game/content/TransformsCollection.h"
#include "game/rider/visual/BlobShadow.h"
#include "game/rider/visual/RiderModel.h"
#include "game/rider/visual/RiderPoser.h"

namespace game {

RiderPoser& RiderVisual::Attach(engine::GameObject& rider, engine::GameObject& spinRoot,
                                const RiderPalette::Look& look, std::uint32_t groundMask) {
    auto material = std::make_shared<engine::Material>(engine::ShaderKind::Lit, "Rider");
    RiderModel model = RiderModel::Build(spinRoot, look, material);
    auto* parts = rider.GetComponent<TransformsCollection>();
    if (!parts) {
        parts = rider.AddComponent<TransformsCollection>();
    }
    // Must come before the model is moved into the poser below, which leaves this local without
    // its parts.
    parts->Add("BodyRenderer", *model.body.Get());
    parts->Add("BoardRenderer", *model.parts[RiderModel::Board].Get());
    auto* poser = spinRoot.AddComponent<RiderPoser>();
    poser->SetModel(std::move(model));
    // Places the legs and merges the body now, without waiting for the poser's first update.
    poser->ApplyPose();
    rider.CreateChild("BlobShadow").AddComponent<BlobShadow>()->Follow(rider.GetTransform(), groundMask);
    return *poser;
}

RiderPoser& RiderVisual::Attach(engine::GameObject& rider, engine::GameObject& spinRoot,
                                std::shared_ptr<const RiderPalette> palette, const std::string& character,
                                const std::string& skin, const std::string& board, std::uint32_t groundMask) {
    // A null palette gives the default look, and the poser then neither subscribes to changes nor
    // restyles.
    const RiderPalette::Look look = palette ? palette->Find(character, skin, board) : RiderPalette::Look{};
    RiderPoser& poser = Attach(rider, spinRoot, look, groundMask);
    poser.FollowLooks(std::move(palette), character, skin, board);
    return poser;
}

}  // namespace game
