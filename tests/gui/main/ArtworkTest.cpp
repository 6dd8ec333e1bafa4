// The tool bar's and the tree's pictures: sharp at high screen scales, and
// standing out from what they are drawn on in a light and in a dark theme;
// the tool bar's separators drawn in the theme's colours.

#include <QFrame>
#include <QImage>
#include <QToolBar>
#include <cmath>

#include "DarkPalette.h"
#include "WindowFixture.h"
#include "gui/Artwork.h"

namespace {

using ArtworkTest = MainWindowFixture;

const char* const kToolButtons[] = {
    "NewButton",     "OpenButton",         "SaveButton",        "ReadButton",
    "ProgramButton", "ExportAsTextButton", "ExportAsCsvButton",
};

// Relative luminance and contrast ratio as WCAG defines them.
double Luminance(const QColor& color) {
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The share of the picture's drawn pixels that stand out from `ground` by
// `ratio` at least, as it is seen over that ground.
double ShareStandingOut(const QIcon& icon, int size, const QColor& ground, double ratio) {
    const QImage image =
        icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    int drawn = 0;
    int standingOut = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alphaF() < 0.5) continue;
            ++drawn;
            const double a = pixel.alphaF();
            const QColor seen =
                QColor::fromRgbF(static_cast<float>(pixel.redF() * a + ground.redF() * (1 - a)),
                                 static_cast<float>(pixel.greenF() * a + ground.greenF() * (1 - a)),
                                 static_cast<float>(pixel.blueF() * a + ground.blueF() * (1 - a)));
            if (Contrast(seen, ground) >= ratio) ++standingOut;
        }
    }
    return drawn == 0 ? 0.0 : static_cast<double>(standingOut) / drawn;
}

TEST_F(ArtworkTest, PicturesAreDrawnAtTheScreensScale) {
    std::vector<std::pair<std::string, QIcon>> icons;
    for (const char* name : kToolButtons) icons.push_back({name, Find<QToolButton>(name)->icon()});
    Load(OneChannelOneUser());
    const QModelIndex channel = Node(Tree(), 0);
    icons.push_back({"channel in use", Icon(channel)});
    icons.push_back({"empty channel", Icon(Node(Tree(), 1))});
    icons.push_back({"slot in use", Icon(Node(Tree(), 0, 0))});
    icons.push_back({"empty slot", Icon(Node(Tree(), 0, 1))});

    for (const auto& [name, icon] : icons) {
        for (const double scale : {1.0, 1.5, 2.0}) {
            const QPixmap pixmap = icon.pixmap(QSize(24, 24), scale);
            const int pixels = static_cast<int>(24 * scale);
            EXPECT_EQ(pixmap.size(), QSize(pixels, pixels)) << name << " at " << scale;
            EXPECT_EQ(pixmap.devicePixelRatio(), scale) << name;
        }
    }
}

// Graphics must contrast 3:1 with what they stand on to be made out; a picture
// passes when a good part of what it draws does, as its outline at least.
// (Read and Program once drew a dark case with a dark outline, lost on a dark tool bar.)
TEST_F(ArtworkTest, PicturesStandOutFromTheirGroundInLightAndDarkThemes) {
    Load(OneChannelOneUser());
    const QModelIndex channel = Node(Tree(), 0);
    std::vector<std::pair<std::string, std::function<QIcon()>>> toolPictures;
    for (const char* name : kToolButtons)
        toolPictures.push_back({name, [this, name] { return Find<QToolButton>(name)->icon(); }});
    const std::pair<const char*, QModelIndex> treePictures[] = {
        {"channel in use", channel},
        {"empty channel", Node(Tree(), 1)},
        {"slot in use", Node(Tree(), 0, 0)},
        {"empty slot", Node(Tree(), 0, 1)},
    };
    struct Theme {
        const char* name;
        QPalette palette;
    };
    const Theme themes[] = {{"light", QApplication::palette()}, {"dark", DarkPalette()}};
    for (const Theme& theme : themes) {
        const ScopedApplicationPalette applied(theme.palette);
        auto* toolBar = Find<QToolBar>("ToolBar");
        const QColor barGround = toolBar->palette().color(toolBar->backgroundRole());
        for (const auto& [name, icon] : toolPictures)
            EXPECT_GE(ShareStandingOut(icon(), 24, barGround, 3.0), 0.3)
                << theme.name << " " << name;
        const QColor treeGround = Tree()->palette().color(QPalette::Base);
        for (const auto& [name, node] : treePictures)
            EXPECT_GE(ShareStandingOut(Icon(node), 16, treeGround, 3.0), 0.3)
                << theme.name << " " << name;
    }
}

TEST_F(ArtworkTest, SeparatorsAreDrawnInTheThemesColours) {
    struct Theme {
        const char* name;
        QPalette palette;
    };
    const Theme themes[] = {{"light", QApplication::palette()}, {"dark", DarkPalette()}};
    for (const Theme& theme : themes) {
        const ScopedApplicationPalette applied(theme.palette);
        for (const char* name :
             {"FileButtonsSeparator", "RepeaterButtonsSeparator", "ExportButtonsSeparator"}) {
            auto* separator = Find<QFrame>(name);
            const QImage image = separator->grab().toImage();
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    colours.insert(image.pixel(x, y) | 0xff000000u);
            const QPalette& shown = separator->palette();
            EXPECT_TRUE(colours.contains(shown.color(QPalette::Dark).rgb()))
                << theme.name << " " << name;
            EXPECT_FALSE(colours.contains(QColor(192, 192, 192).rgb()))
                << theme.name << " " << name;
            EXPECT_EQ(shown.color(QPalette::Dark), theme.palette.color(QPalette::Dark))
                << theme.name << " " << name;
        }
    }
}

}  // namespace
