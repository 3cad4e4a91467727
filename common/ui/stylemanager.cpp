/*
 * Holds a fixed table of named colour schemes and switches the whole application between them.
 * paletteFor turns a scheme's five colours into a full QPalette, deriving the other roles by
 * lightening or darkening them. apply installs the Fusion style, that palette and a short style
 * sheet that reuses the highlight colour. kWindows is handled apart from the table: it clears the
 * style sheet and takes Fusion's own standard palette. g_current records the last name applied
 * successfully, and isDark judges a scheme by its window colour alone.
 */
#include "stylemanager.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <map>

namespace navelo {

namespace {

// window, base (fields), text, button, highlight (selection and accents)
struct Scheme
{
    // Each field is a "#rrggbb" string that QColor parses when the palette is built.
    const char *window;
    const char *base;
    const char *text;
    const char *button;
    const char *highlight;
};

// Built once, on the first call, and ordered by name, so apply and isDark find a scheme only by
// its exact, case-sensitive name.
const std::map<QString, Scheme> &schemes()
{
    static const std::map<QString, Scheme> all = {
        {QStringLiteral("Amakrits"), {"#2b2f33", "#1f2225", "#e6e6e6", "#3a3f44", "#c9752c"}},
        {QStringLiteral("Amethyst Kamri"), {"#e9e3f0", "#ffffff", "#2b2235", "#dcd2e8", "#7a4fa3"}},
        {QStringLiteral("Aqua Graphite"), {"#3c4146", "#2e3236", "#e8ecef", "#4a5056", "#3fa7c9"}},
        {QStringLiteral("Aqua Light Slate"),
         {"#e3eaee", "#ffffff", "#1f2a30", "#d3dde3", "#2a9bc4"}},
        {QStringLiteral("Auric"), {"#33302a", "#26241f", "#f0e8d8", "#423e35", "#d4a72c"}},
        {QStringLiteral("Carbon"), {"#262626", "#1a1a1a", "#e0e0e0", "#333333", "#e07b1f"}},
        {QStringLiteral("Charcoal Dark Slate"),
         {"#2f3539", "#23282b", "#dfe5e8", "#3b4247", "#6c8fa5"}},
        {QStringLiteral("Cobalt XEMedia"), {"#1f2b3d", "#17202e", "#e3ebf5", "#2a3a52", "#3d7fd6"}},
        {QStringLiteral("Cyan Dusk"), {"#243540", "#1b2932", "#dff1f5", "#2f4552", "#2fb8c9"}},
        {QStringLiteral("Cyan Night"), {"#1b2429", "#12181c", "#d8eef2", "#243038", "#1fc3d6"}},
        {QStringLiteral("Emerald Light Slate"),
         {"#e2ebe7", "#ffffff", "#1d2b25", "#d1dfd8", "#1f9e6b"}},
        {QStringLiteral("Glossy"), {"#2d2d30", "#202023", "#f2f2f2", "#3c3c40", "#4c9be8"}},
        {QStringLiteral("Glow"), {"#222831", "#181c23", "#e9eef5", "#2d3440", "#36b3f0"}},
        {QStringLiteral("Golden Graphite"),
         {"#3a3934", "#2c2b27", "#efeadb", "#48463f", "#c9a227"}},
        {QStringLiteral("Iceberg Classico"),
         {"#e6eef4", "#ffffff", "#1c2733", "#d6e2ec", "#4a89c0"}},
        {QStringLiteral("Lavender Classico"),
         {"#e6e3f2", "#ffffff", "#28243a", "#d8d3ec", "#7b6fc4"}},
        {QStringLiteral("Light"), {"#f3f3f3", "#ffffff", "#1e1e1e", "#e6e6e6", "#3b82d6"}},
        {QStringLiteral("Luna"), {"#ece9d8", "#ffffff", "#000000", "#e3dfc9", "#316ac5"}},
        {QStringLiteral("Metropolis UI Black"),
         {"#1c1c1c", "#111111", "#f0f0f0", "#2a2a2a", "#1ba1e2"}},
        {QStringLiteral("Metropolis UI Blue"),
         {"#1b3a5c", "#14304d", "#f0f6fc", "#24496f", "#5cb2ff"}},
        {QStringLiteral("Metropolis UI Dark"),
         {"#2d2d2d", "#1e1e1e", "#ececec", "#3a3a3a", "#2ca5e0"}},
        {QStringLiteral("Metropolis UI Green"),
         {"#1f3d2b", "#183222", "#eef7f1", "#285038", "#3cc47c"}},
        {QStringLiteral("Obsidian"), {"#1e2124", "#16181a", "#dcdfe2", "#2a2e32", "#8a6fd1"}},
        {QStringLiteral("Onyx Blue"), {"#20262e", "#181d23", "#e1e8f0", "#2b333d", "#4f8fe0"}},
        {QStringLiteral("Ruby Graphite"), {"#3a3536", "#2c2829", "#f0e6e7", "#484244", "#c73a4a"}},
        {QStringLiteral("Sapphire Kamri"), {"#dfe6f3", "#ffffff", "#1b2438", "#cfd9ec", "#2f5fb8"}},
        {QStringLiteral("Silver"), {"#e4e6e8", "#ffffff", "#202225", "#d6d9dc", "#5f7d95"}},
        {QStringLiteral("Sky"), {"#e3f0fa", "#ffffff", "#16283a", "#cfe4f5", "#2d8fd9"}},
        {QStringLiteral("Slate Classico"), {"#e1e5e9", "#ffffff", "#1f262d", "#d0d7de", "#56708a"}},
        {QStringLiteral("Smokey Quartz Kamri"),
         {"#e8e2df", "#ffffff", "#2e2623", "#dcd3cf", "#8c6b5d"}},
        {QStringLiteral("Tablet Dark"), {"#252a30", "#1b1f24", "#e8edf2", "#313840", "#f0a030"}},
        {QStringLiteral("Tablet Light"), {"#f0f2f5", "#ffffff", "#1d2025", "#e2e6eb", "#f08c1a"}},
        {QStringLiteral("Turquoise Gray"), {"#e2e8e8", "#ffffff", "#1e2a2a", "#d1dcdc", "#1f9e9e"}},
        {QStringLiteral("Windows10"), {"#f0f0f0", "#ffffff", "#000000", "#e1e1e1", "#0078d7"}},
        {QStringLiteral("Windows10 Blue"), {"#dce9f7", "#ffffff", "#0d1f33", "#c9dcf2", "#0063b1"}},
        {QStringLiteral("Windows10 Dark"), {"#2b2b2b", "#1f1f1f", "#f2f2f2", "#383838", "#0078d7"}},
        {QStringLiteral("Windows10 Green"),
         {"#e0efe3", "#ffffff", "#10261a", "#cde4d3", "#107c10"}},
        {QStringLiteral("Windows10 Purple"),
         {"#e9e1f2", "#ffffff", "#24143a", "#dccfec", "#744da9"}},
        {QStringLiteral("Windows10 SlateGray"),
         {"#e1e6ea", "#ffffff", "#1c242b", "#cfd7de", "#5d7286"}},
    };
    return all;
}

// Not a key of the table: styleNames adds it by hand and apply treats it on its own.
const QString kWindows = QStringLiteral("Windows");
// Holds kWindows until an apply succeeds; a failed apply leaves it as it was.
QString g_current = kWindows;

QPalette paletteFor(const Scheme &s)
{
    const QColor window(QString::fromLatin1(s.window));
    const QColor base(QString::fromLatin1(s.base));
    const QColor text(QString::fromLatin1(s.text));
    const QColor button(QString::fromLatin1(s.button));
    const QColor highlight(QString::fromLatin1(s.highlight));
    // Lightness runs from 0 to 255, so a window colour of lightness 47 counts as dark. The answer
    // decides how alternate rows, placeholders and disabled text are derived.
    const bool dark = window.lightness() < 128;
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    // A dark scheme lifts the field colour by 25% for alternate rows; a light one lifts the window
    // colour by only 4%, so the striping stays faint either way.
    p.setColor(QPalette::AlternateBase, dark ? base.lighter(125) : window.lighter(104));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, highlight);
    // Selected text is white in every scheme, whatever its highlight.
    p.setColor(QPalette::HighlightedText, QColor(Qt::white));
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    // Placeholder text fades toward the background: darker(160) divides the brightness by 1.6 on
    // dark schemes, and lighter(250) brightens it on light ones.
    p.setColor(QPalette::PlaceholderText, dark ? text.darker(160) : text.lighter(250));
    p.setColor(QPalette::Link, highlight);
    // Fusion draws frames and bevels from these four shades, all taken from the button colour.
    p.setColor(QPalette::Light, button.lighter(130));
    p.setColor(QPalette::Midlight, button.lighter(115));
    p.setColor(QPalette::Mid, button.darker(130));
    p.setColor(QPalette::Dark, button.darker(160));
    // Translucent black shadow: alpha 140 out of 255.
    p.setColor(QPalette::Shadow, QColor(0, 0, 0, 140));
    // Disabled text fades more than placeholders, and only the Disabled group of the three text
    // roles is changed.
    const QColor disabled = dark ? text.darker(190) : text.lighter(300);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

} // namespace

// The table is already ordered, but case-sensitively; sorting after adding kWindows files every
// name case-insensitively.
QStringList StyleManager::styleNames()
{
    QStringList names;
    for (const auto &[name, scheme] : schemes())
        names << name;
    names << kWindows;
    names.sort(Qt::CaseInsensitive);
    return names;
}

bool StyleManager::apply(const QString &name)
{
    // Null under a plain QCoreApplication, where there are no widgets to style, so apply then
    // returns false and changes nothing.
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return false;
    if (name == kWindows) {
        // The style sheet is cleared first, so rules left by a scheme do not stay over the plain
        // look.
        app->setStyleSheet(QString());
        // kWindows also uses Fusion, with Fusion's standard palette in place of a scheme.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(QApplication::style()->standardPalette());
        g_current = kWindows;
        return true;
    }
    // An unknown name returns false before anything is touched, so the look and g_current stay as
    // they were.
    const auto it = schemes().find(name);
    if (it == schemes().end())
        return false;
    // Fusion is created and checked before the palette changes, so a failure here also leaves the
    // look untouched.
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    if (!fusion)
        return false;
    QApplication::setStyle(fusion);
    const QPalette palette = paletteFor(it->second);
    QApplication::setPalette(palette);
    const QColor h = palette.color(QPalette::Highlight);
    // arg fills every %1 with the highlight colour as "#rrggbb", so all four rules share it.
    app->setStyleSheet(QStringLiteral("QToolBar { border: none; spacing: 4px; }"
                                      "QStatusBar { border-top: 1px solid %1; }"
                                      "QTabBar::tab:selected { border-bottom: 2px solid %1; }"
                                      "QPushButton:default { border: 1px solid %1; }")
                           .arg(h.name()));
    g_current = name;
    return true;
}

QString StyleManager::current()
{
    return g_current;
}

// False for unknown names and for kWindows, which has no entry in the table.
bool StyleManager::isDark(const QString &name)
{
    const auto it = schemes().find(name);
    return it != schemes().end() &&
           QColor(QString::fromLatin1(it->second.window)).lightness() < 128;
}

} // namespace navelo
