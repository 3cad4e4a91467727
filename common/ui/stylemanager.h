#pragma once

#include <QString>
#include <QStringList>

namespace navelo {

// The program's named visual styles. Each is a palette of our own over the
// Fusion look, with a few rules for headings and tool bars; "Windows" is the
// plain system look. Applying a name the manager does not know leaves the look
// as it was.
class StyleManager
{
public:
    static QStringList styleNames(); // sorted, "Windows" included
    static bool apply(const QString &name);
    static QString current();
    static bool isDark(const QString &name);
};

} // namespace navelo
