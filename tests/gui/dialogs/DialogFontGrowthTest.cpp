// Every editor window at a larger font, set as the application's font or by a
// style sheet: each control shows its whole text, no control overlaps
// another, and the window keeps at least its designed client size.

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "DialogDriver.h"
#include "EditorDialogs.h"
#include "gui/AboutDialog.h"

namespace {

EditorDialog OpenAboutBox(kvr::EditorOperator&) {
    auto box = std::make_shared<kvr::AboutBox>();
    return {QSize(AboutDialog::kClientWidth, AboutDialog::kClientHeight), box,
            std::make_unique<AboutDialog>(*box), [] { return kvr::ModalResult::None; }};
}

// The editor windows and the About box.
const EditorDialogKind kGrowingDialogs[] = {
    kEditorDialogs[0], kEditorDialogs[1],       kEditorDialogs[2],
    kEditorDialogs[3], {"About", OpenAboutBox},
};

enum class FontWay { Default, ApplicationFont, StyleSheet };

struct FontCase {
    FontWay way;
    int points;
};

// Applies the font case for the life of the object, then restores the
// application's font and style sheet.
class LargerFont {
  public:
    explicit LargerFont(const FontCase& font)
        : font_(QApplication::font()), styleSheet_(qApp->styleSheet()) {
        if (font.way == FontWay::ApplicationFont) {
            QFont larger = font_;
            larger.setPointSize(font.points);
            QApplication::setFont(larger);
        } else if (font.way == FontWay::StyleSheet) {
            qApp->setStyleSheet(QStringLiteral("* { font-size: %1pt; }").arg(font.points));
        }
    }
    ~LargerFont() {
        qApp->setStyleSheet(styleSheet_);
        QApplication::setFont(font_);
    }
    LargerFont(const LargerFont&) = delete;
    LargerFont& operator=(const LargerFont&) = delete;

  private:
    QFont font_;
    QString styleSheet_;
};

std::string Describe(const QWidget& widget) {
    const QString text = qobject_cast<const QAbstractButton*>(&widget)
                             ? static_cast<const QAbstractButton&>(widget).text()
                         : qobject_cast<const QLabel*>(&widget)
                             ? static_cast<const QLabel&>(widget).text()
                             : QString();
    return (widget.objectName() + QLatin1Char(' ') + text).toStdString();
}

// The widgets the operator sees: visible, and none of Qt's own parts.
std::vector<QWidget*> ShownWidgets(QWidget& window) {
    std::vector<QWidget*> shown;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->isWindow() || !widget->isVisibleTo(&window)) continue;
        if (widget->objectName().startsWith(QLatin1String("qt_"))) continue;
        shown.push_back(widget);
    }
    return shown;
}

// The width an edit has for its text, as the line edit's style lays it out.
int TextRoom(const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins text = edit.textMargins();
    // Two pixels either side of the text and one for the caret, as QLineEdit keeps.
    return contents.width() - text.left() - text.right() - 2 * 2 - 1;
}

void ExpectWhole(const QWidget& widget) {
    const std::string name = Describe(widget);
    EXPECT_GE(widget.width(), widget.minimumSizeHint().width()) << name;
    EXPECT_GE(widget.height(), widget.minimumSizeHint().height()) << name;
    const auto* label = qobject_cast<const QLabel*>(&widget);
    if (label && label->wordWrap()) {
        // A wrapping label needs the height of its lines at the width it has.
        EXPECT_GE(widget.height(), widget.heightForWidth(widget.width())) << name;
    } else if (label || qobject_cast<const QAbstractButton*>(&widget) ||
               qobject_cast<const QComboBox*>(&widget)) {
        // Captions and lists need their whole preferred size to show their text.
        EXPECT_GE(widget.width(), widget.sizeHint().width()) << name;
        EXPECT_GE(widget.height(), widget.sizeHint().height()) << name;
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->displayText()), TextRoom(*edit))
            << name << " shows \"" << edit->displayText().toStdString() << '"';
    }
}

void ExpectNoOverlap(const std::vector<QWidget*>& shown) {
    for (const QWidget* widget : shown) {
        const QWidget* parent = widget->parentWidget();
        EXPECT_TRUE(parent->rect().contains(widget->geometry()))
            << Describe(*widget) << " leaves " << Describe(*parent);
        for (const QWidget* other : shown) {
            if (other <= widget || other->parentWidget() != parent) continue;
            EXPECT_FALSE(widget->geometry().intersects(other->geometry()))
                << Describe(*widget) << " overlaps " << Describe(*other);
        }
    }
}

class DialogFontGrowthTest
    : public ::testing::TestWithParam<std::tuple<EditorDialogKind, FontCase>> {};

TEST_P(DialogFontGrowthTest, EveryControlShowsItsWholeTextWithoutOverlap) {
    const auto& [kind, font] = GetParam();
    LargerFont larger(font);
    ScriptedOperator op;
    EditorDialog dialog = kind.open(op);
    ShowActive(*dialog.form);

    QDialog& form = *dialog.form;
    EXPECT_GE(form.width(), dialog.clientSize.width());
    EXPECT_GE(form.height(), dialog.clientSize.height());
    // Not resizable by the operator: the window has its one size for its font.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    const std::vector<QWidget*> shown = ShownWidgets(form);
    for (const QWidget* widget : shown) ExpectWhole(*widget);
    ExpectNoOverlap(shown);
    for (const QGroupBox* group : form.findChildren<QGroupBox*>()) {
        if (!group->title().isEmpty()) {
            EXPECT_TRUE(group->font().bold()) << Describe(*group);
        }
    }
    // The frame stands at the screen's centre.
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((form.frameGeometry().center() - centre).manhattanLength(), 2);
}

std::string FontCaseName(const FontCase& font) {
    switch (font.way) {
        case FontWay::Default:
            return "DefaultFont";
        case FontWay::ApplicationFont:
            return "ApplicationFont" + std::to_string(font.points) + "pt";
        case FontWay::StyleSheet:
            return "StyleSheet" + std::to_string(font.points) + "pt";
    }
    return "";
}

void PrintTo(const FontCase& font, std::ostream* out) {
    *out << FontCaseName(font);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, DialogFontGrowthTest,
    ::testing::Combine(::testing::ValuesIn(kGrowingDialogs),
                       ::testing::Values(FontCase{FontWay::Default, 0},
                                         FontCase{FontWay::ApplicationFont, 13},
                                         FontCase{FontWay::StyleSheet, 13},
                                         FontCase{FontWay::ApplicationFont, 20},
                                         FontCase{FontWay::StyleSheet, 20})),
    [](const ::testing::TestParamInfo<DialogFontGrowthTest::ParamType>& param) {
        return std::string(std::get<0>(param.param).name) + "In" +
               FontCaseName(std::get<1>(param.param));
    });

}  // namespace
