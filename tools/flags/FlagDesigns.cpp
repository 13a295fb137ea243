#include "tools/flags/FlagDesigns.h"

#include <cmath>
#include <utility>

namespace tools::flags {
namespace {

using namespace shape;

constexpr Rgb c_white = 0xffffff;
constexpr Rgb c_black = 0x000000;
constexpr Rgb c_red = 0xd52b1e;
constexpr Rgb c_darkRed = 0xb22234;
constexpr Rgb c_blue = 0x0033a0;
constexpr Rgb c_navy = 0x012169;
constexpr Rgb c_skyBlue = 0x75aadb;
constexpr Rgb c_green = 0x009246;
constexpr Rgb c_darkGreen = 0x006a4e;
constexpr Rgb c_yellow = 0xfcd116;
constexpr Rgb c_gold = 0xffce00;
constexpr Rgb c_orange = 0xff883e;

// Shapes joined in painting order.
std::vector<Paint> Join(std::initializer_list<std::vector<Paint>> parts) {
    std::vector<Paint> all;
    for (const std::vector<Paint>& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

std::vector<Paint> One(Paint paint) {
    return {std::move(paint)};
}

std::vector<Paint> Nordic(Rgb field, Rgb cross, Rgb inner = 0, bool hasInner = false) {
    std::vector<Paint> paints = Join({One(Fill(field)), NordicCross(cross, 0.56, hasInner ? 0.28 : 0.22)});
    if (hasInner) {
        const std::vector<Paint> middle = NordicCross(inner, 0.56, 0.13);
        paints.insert(paints.end(), middle.begin(), middle.end());
    }
    return paints;
}

std::vector<Paint> UnionJack() {
    return Join({One(Fill(c_navy)), One(Saltire(c_white, 0.2)), One(Saltire(0xc8102e, 0.07)),
                 Cross(c_white, 0.33), Cross(0xc8102e, 0.2)});
}

// A crescent opening to the fly: a disc with a disc of the field over it.
std::vector<Paint> Crescent(Rgb color, Rgb field, double cx, double cy, double radius) {
    return {Disc(color, cx, cy, radius), Disc(field, cx + radius * 0.25, cy, radius * 0.8)};
}

std::vector<Paint> UsFlag() {
    std::vector<Rgb> stripes;
    for (int i = 0; i < 13; ++i) {
        stripes.push_back(i % 2 == 0 ? c_darkRed : c_white);
    }
    std::vector<Paint> paints = Join({Horizontal(stripes), One(Box(0x3c3b6e, 0.0, 0.0, 0.6, 7.0 / 13.0))});
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 6; ++column) {
            paints.push_back(Star(c_white, 0.05 + column * 0.1, 0.055 + row * 0.1, 0.035));
        }
    }
    return paints;
}

std::vector<Paint> SouthernCross(Rgb star, Rgb outline) {
    std::vector<Paint> paints;
    const double stars[][3] = {
        {1.12, 0.78, 0.06}, {0.96, 0.45, 0.05}, {1.26, 0.38, 0.05}, {1.12, 0.18, 0.045}};
    for (const auto& [x, y, r] : stars) {
        if (outline != star) {
            paints.push_back(Star(outline, x, y, r * 1.35));
        }
        paints.push_back(Star(star, x, y, r));
    }
    return paints;
}

// A maple leaf on its stem, centred on the flag.
Paint MapleLeaf(Rgb color) {
    return Polygon(
        color, {0.75,  0.18, 0.78,  0.26, 0.82, 0.24, 0.81, 0.36, 0.87, 0.3,  0.89, 0.34,  0.95, 0.33,  0.93,
                0.4,   0.96, 0.42,  0.88, 0.49, 0.9,  0.53, 0.8,  0.52, 0.77, 0.54, 0.765, 0.66, 0.765, 0.78,
                0.735, 0.78, 0.735, 0.66, 0.73, 0.54, 0.7,  0.52, 0.6,  0.53, 0.62, 0.49,  0.54, 0.42,  0.57,
                0.4,   0.55, 0.33,  0.61, 0.34, 0.63, 0.3,  0.69, 0.36, 0.68, 0.24, 0.72,  0.26});
}

// A coat-of-arms shield: flat top, round bottom, in the box (x, y, width, height).
std::vector<Paint> Shield(Rgb color, double x, double y, double width, double height) {
    return {Paint{color, [=](double px, double py) {
                      if (px < x || px > x + width || py < y) {
                          return false;
                      }
                      const double flat = y + height * 0.45;
                      if (py <= flat) {
                          return true;
                      }
                      // Below the flat part: an ellipse down to the point.
                      const double dx = (px - (x + width / 2)) / (width / 2);
                      const double dy = (py - flat) / (height - (flat - y));
                      return dx * dx + dy * dy <= 1.0;
                  }}};
}

// Small stars on an arc above a centre.
std::vector<Paint> StarArc(Rgb color, double cx, double cy, double radius, int count) {
    std::vector<Paint> stars;
    for (int i = 0; i < count; ++i) {
        const double angle = 3.14159265358979 * (1.15 + 0.7 * i / (count - 1));
        stars.push_back(Star(color, cx + radius * std::cos(angle), cy + radius * std::sin(angle), 0.035));
    }
    return stars;
}

}  // namespace

std::vector<FlagDesign> AllFlagDesigns() {
    return {
        {"unknown",
         Join({One(Fill(0x5d6d7e)), One(Disc(0xd5dbe1, 0.75, 0.5, 0.3)), One(Disc(0x5d6d7e, 0.75, 0.5, 0.25)),
               One(Box(0xd5dbe1, 0.45, 0.475, 1.05, 0.525)), One(Box(0xd5dbe1, 0.725, 0.2, 0.775, 0.8))})},
        {"us", UsFlag()},
        {"gb", UnionJack()},
        {"de", Horizontal({c_black, 0xdd0000, c_gold})},
        {"fr", Vertical({0x002395, c_white, 0xed2939})},
        {"fi", Nordic(c_white, 0x003580)},
        {"se", Nordic(0x006aa7, 0xfecc00)},
        {"no", Nordic(0xba0c2f, c_white, 0x00205b, true)},
        {"dk", Nordic(0xc8102e, c_white)},
        {"is", Nordic(0x02529c, c_white, 0xdc1e35, true)},
        {"jp", Join({One(Fill(c_white)), One(Disc(0xbc002d, 0.75, 0.5, 0.3))})},
        {"br", Join({One(Fill(c_green)), One(Polygon(0xfedf00, {0.12, 0.5, 0.75, 0.1, 1.38, 0.5, 0.75, 0.9})),
                     One(Disc(0x002776, 0.75, 0.5, 0.25))})},
        {"ca", Join({Vertical({c_red, c_white, c_red}, {1, 2, 1}), One(MapleLeaf(c_red))})},
        {"it", Vertical({c_green, 0xf4f5f0, 0xce2b37})},
        {"es", Horizontal({0xaa151b, 0xf1bf00, 0xaa151b}, {1, 2, 1})},
        {"pt", Join({Vertical({0x006600, 0xff0000}, {2, 3}), One(Disc(c_gold, 0.6, 0.5, 0.2)),
                     One(Disc(0xff0000, 0.6, 0.5, 0.13))})},
        {"nl", Horizontal({0xae1c28, c_white, 0x21468b})},
        {"be", Vertical({c_black, 0xfdda24, 0xef3340})},
        {"lu", Horizontal({0xed2939, c_white, 0x00a1de})},
        {"at", Horizontal({0xc8102e, c_white, 0xc8102e})},
        {"ch", Join({One(Fill(c_red)), One(Box(c_white, 0.65, 0.2, 0.85, 0.8)),
                     One(Box(c_white, 0.45, 0.4, 1.05, 0.6))})},
        {"pl", Horizontal({c_white, 0xdc143c})},
        {"cz",
         Join({Horizontal({c_white, 0xd7141a}), One(Polygon(0x11457e, {0.0, 0.0, 0.75, 0.5, 0.0, 1.0}))})},
        {"sk", Join({Horizontal({c_white, 0x0b4ea2, 0xee1c25}), Shield(c_white, 0.3, 0.2, 0.34, 0.62),
                     Shield(0xee1c25, 0.32, 0.22, 0.3, 0.58), One(Box(c_white, 0.455, 0.28, 0.485, 0.7)),
                     One(Box(c_white, 0.4, 0.36, 0.54, 0.39)), One(Box(c_white, 0.38, 0.46, 0.56, 0.49))})},
        {"hu", Horizontal({0xce2939, c_white, 0x477050})},
        {"ro", Vertical({0x002b7f, c_yellow, 0xce1126})},
        {"bg", Horizontal({c_white, 0x00966e, 0xd62612})},
        {"gr", Join({Horizontal({0x0d5eaf, c_white, 0x0d5eaf, c_white, 0x0d5eaf, c_white, 0x0d5eaf, c_white,
                                 0x0d5eaf}),
                     One(Box(0x0d5eaf, 0.0, 0.0, 0.555, 5.0 / 9.0)),
                     One(Box(c_white, 0.222, 0.0, 0.333, 5.0 / 9.0)),
                     One(Box(c_white, 0.0, 2.0 / 9.0, 0.555, 3.0 / 9.0))})},
        {"ie", Vertical({0x169b62, c_white, c_orange})},
        {"ru", Horizontal({c_white, 0x0039a6, 0xd52b1e})},
        {"ua", Horizontal({0x0057b7, c_gold})},
        {"ee", Horizontal({0x0072ce, c_black, c_white})},
        {"lv", Horizontal({0x9e3039, c_white, 0x9e3039}, {2, 1, 2})},
        {"lt", Horizontal({0xfdb913, 0x006a44, 0xc1272d})},
        {"hr", Join({Horizontal({0xff0000, c_white, 0x171796}), Shield(0xff0000, 0.6, 0.26, 0.3, 0.5),
                     One(Paint{c_white,
                               [](double x, double y) {
                                   const int column = static_cast<int>((x - 0.6) / 0.06);
                                   const int row = static_cast<int>((y - 0.26) / 0.06);
                                   return x >= 0.6 && x < 0.9 && y >= 0.26 && y < 0.56 &&
                                          (row + column) % 2 == 1 &&
                                          Shield(0, 0.6, 0.26, 0.3, 0.5).front().inside(x, y);
                               }})})},
        {"si", Join({Horizontal({c_white, 0x005da4, 0xed1c24}), Shield(0xed1c24, 0.33, 0.16, 0.26, 0.4),
                     Shield(0x005da4, 0.345, 0.18, 0.23, 0.36), One(Star(c_gold, 0.46, 0.26, 0.035))})},
        {"rs", Horizontal({0xc6363c, 0x0c4076, c_white})},
        {"ge", Join({One(Fill(c_white)), Cross(0xff0000, 0.2), One(Box(0xff0000, 0.3, 0.17, 0.34, 0.33)),
                     One(Box(0xff0000, 0.24, 0.23, 0.4, 0.27)), One(Box(0xff0000, 1.16, 0.17, 1.2, 0.33)),
                     One(Box(0xff0000, 1.1, 0.23, 1.26, 0.27)), One(Box(0xff0000, 0.3, 0.67, 0.34, 0.83)),
                     One(Box(0xff0000, 0.24, 0.73, 0.4, 0.77)), One(Box(0xff0000, 1.16, 0.67, 1.2, 0.83)),
                     One(Box(0xff0000, 1.1, 0.73, 1.26, 0.77))})},
        {"tr", Join({One(Fill(0xe30a17)), Crescent(c_white, 0xe30a17, 0.55, 0.5, 0.25),
                     One(Star(c_white, 0.86, 0.5, 0.12))})},
        {"il", Join({One(Fill(c_white)), One(Box(0x0038b8, 0.0, 0.1, 1.5, 0.25)),
                     One(Box(0x0038b8, 0.0, 0.75, 1.5, 0.9)),
                     One(Polygon(0x0038b8, {0.75, 0.3, 0.92, 0.6, 0.58, 0.6})),
                     One(Polygon(0x0038b8, {0.75, 0.7, 0.92, 0.4, 0.58, 0.4})),
                     One(Polygon(c_white, {0.75, 0.37, 0.86, 0.57, 0.64, 0.57})),
                     One(Polygon(c_white, {0.75, 0.63, 0.86, 0.43, 0.64, 0.43}))})},
        {"in", Join({Horizontal({0xff9933, c_white, 0x138808}), One(Disc(0x000080, 0.75, 0.5, 0.13)),
                     One(Disc(c_white, 0.75, 0.5, 0.105)), One(Disc(0x000080, 0.75, 0.5, 0.03))})},
        {"cn", Join({One(Fill(0xee1c25)), One(Star(0xffff00, 0.25, 0.25, 0.15)),
                     One(Star(0xffff00, 0.5, 0.1, 0.05)), One(Star(0xffff00, 0.6, 0.2, 0.05)),
                     One(Star(0xffff00, 0.6, 0.35, 0.05)), One(Star(0xffff00, 0.5, 0.45, 0.05))})},
        {"kr", Join({One(Fill(c_white)), One(Disc(0xcd2e3a, 0.75, 0.5, 0.25)),
                     One(Paint{0x0047a0,
                               [](double x,
                                  double y) { return y > 0.5 && Disc(0, 0.75, 0.5, 0.25).inside(x, y); }}),
                     One(Disc(0xcd2e3a, 0.625, 0.5, 0.125)), One(Disc(0x0047a0, 0.875, 0.5, 0.125))})},
        {"au", Join({One(Fill(0x00008b)), Inset(UnionJack(), 0.0, 0.0, 0.75, 0.5),
                     One(Star(c_white, 0.375, 0.75, 0.12, 7)), SouthernCross(c_white, c_white)})},
        {"nz", Join({One(Fill(0x00247d)), Inset(UnionJack(), 0.0, 0.0, 0.75, 0.5),
                     SouthernCross(0xcc142b, c_white)})},
        {"mx", Join({Vertical({0x006847, c_white, 0xce1126}), One(Disc(0x8c6d46, 0.75, 0.5, 0.12))})},
        {"ar", Join({Horizontal({c_skyBlue, c_white, c_skyBlue}), One(Disc(0xf6b40e, 0.75, 0.5, 0.1))})},
        {"cl", Join({Horizontal({c_white, 0xd52b1e}), One(Box(0x0039a6, 0.0, 0.0, 0.5, 0.5)),
                     One(Star(c_white, 0.25, 0.25, 0.13))})},
        {"co", Horizontal({c_yellow, 0x003893, 0xce1126}, {2, 1, 1})},
        {"pe", Vertical({0xd91023, c_white, 0xd91023})},
        {"ve", Join({Horizontal({0xffcc00, 0x00247d, 0xcf142b}), StarArc(c_white, 0.75, 0.72, 0.27, 8)})},
        {"za",
         Join({Horizontal({0xe03c31, c_white, 0x001489}, {2, 1, 2}), One(Box(0x007749, 0.0, 0.4, 1.5, 0.6)),
               One(Polygon(c_white, {0.0, -0.1, 0.6, 0.4, 0.6, 0.6, 0.0, 1.1})),
               One(Polygon(0x007749, {0.0, 0.0, 0.55, 0.42, 0.55, 0.58, 0.0, 1.0})),
               One(Polygon(0xffb81c, {0.0, 0.15, 0.45, 0.5, 0.0, 0.85})),
               One(Polygon(c_black, {0.0, 0.23, 0.35, 0.5, 0.0, 0.77}))})},
        {"eg", Join({Horizontal({0xce1126, c_white, c_black}), One(Disc(0xc09300, 0.75, 0.5, 0.1))})},
        {"ng", Vertical({0x008751, c_white, 0x008751})},
        {"ke", Join({Horizontal({c_black, c_white, 0xbb0000, c_white, 0x006600}, {6, 1, 6, 1, 6}),
                     One(Polygon(0xbb0000, {0.75, 0.15, 0.85, 0.5, 0.75, 0.85, 0.65, 0.5}))})},
        {"ma", Join({One(Fill(0xc1272d)), One(Star(0x006233, 0.75, 0.5, 0.25)),
                     One(Star(0xc1272d, 0.75, 0.5, 0.17))})},
        {"sa", Join({One(Fill(0x006c35)), One(Box(c_white, 0.4, 0.65, 1.1, 0.7)),
                     One(Box(c_white, 0.4, 0.3, 1.1, 0.5))})},
        {"ae", Join({Horizontal({0x00732f, c_white, c_black}), One(Box(0xff0000, 0.0, 0.0, 0.375, 1.0))})},
        {"th", Horizontal({0xa51931, 0xf4f5f8, 0x2d2a4a, 0xf4f5f8, 0xa51931}, {1, 1, 2, 1, 1})},
        {"vn", Join({One(Fill(0xda251d)), One(Star(0xffff00, 0.75, 0.5, 0.3))})},
        {"id", Horizontal({0xff0000, c_white})},
        {"ph",
         Join({Horizontal({0x0038a8, 0xce1126}), One(Polygon(c_white, {0.0, 0.0, 0.866, 0.5, 0.0, 1.0})),
               One(Disc(0xfcd116, 0.3, 0.5, 0.1))})},
        {"my",
         Join({Horizontal({0xcc0001, c_white, 0xcc0001, c_white, 0xcc0001, c_white, 0xcc0001, c_white,
                           0xcc0001, c_white, 0xcc0001, c_white, 0xcc0001, c_white}),
               One(Box(0x010066, 0.0, 0.0, 0.75, 0.5714)), Crescent(0xffcc00, 0x010066, 0.3, 0.2857, 0.2),
               One(Star(0xffcc00, 0.58, 0.2857, 0.13, 14))})},
        {"sg", Join({Horizontal({0xef3340, c_white}), Crescent(c_white, 0xef3340, 0.33, 0.25, 0.17),
                     One(Star(c_white, 0.5, 0.17, 0.04)), One(Star(c_white, 0.42, 0.27, 0.04)),
                     One(Star(c_white, 0.58, 0.27, 0.04)), One(Star(c_white, 0.45, 0.37, 0.04)),
                     One(Star(c_white, 0.55, 0.37, 0.04))})},
        {"pk", Join({One(Fill(0x01411c)), One(Box(c_white, 0.0, 0.0, 0.375, 1.0)),
                     Crescent(c_white, 0x01411c, 0.9, 0.5, 0.28), One(Star(c_white, 1.05, 0.38, 0.09))})},
        {"bd", Join({One(Fill(c_darkGreen)), One(Disc(0xf42a41, 0.675, 0.5, 0.3))})},
        {"tw", Join({One(Fill(0xfe0000)), One(Box(0x000095, 0.0, 0.0, 0.75, 0.5)),
                     One(Star(c_white, 0.375, 0.25, 0.18, 12)), One(Disc(0x000095, 0.375, 0.25, 0.1)),
                     One(Disc(c_white, 0.375, 0.25, 0.085))})},
        {"kz", Join({One(Fill(0x00afca)), One(Disc(0xfec50c, 0.75, 0.45, 0.2))})},
        {"jm", Join({One(Fill(0x009b3a)), One(Polygon(c_black, {0.0, 0.0, 0.75, 0.5, 0.0, 1.0})),
                     One(Polygon(c_black, {1.5, 0.0, 0.75, 0.5, 1.5, 1.0})), One(Saltire(0xfed100, 0.15))})},
        {"cu", Join({Horizontal({0x002a8f, c_white, 0x002a8f, c_white, 0x002a8f}),
                     One(Polygon(0xcf142b, {0.0, 0.0, 0.65, 0.5, 0.0, 1.0})),
                     One(Star(c_white, 0.22, 0.5, 0.13))})},
        {"uy", Join({Horizontal({c_white, 0x0038a8, c_white, 0x0038a8, c_white, 0x0038a8, c_white, 0x0038a8,
                                 c_white}),
                     One(Box(c_white, 0.0, 0.0, 0.5, 5.0 / 9.0)), One(Disc(0xfcd116, 0.25, 0.28, 0.13))})},
    };
}

}  // namespace tools::flags
