#pragma once

#include <QString>
#include <QStringList>

namespace tmpl {

//! The window font family every theme names; resolves to Open Sans once the fonts are loaded.
inline constexpr char16_t windowFontFamily[] = u"OpenSans";

//! Finds the application fonts, bundled ones first, and registers them with Qt.
class AppFonts
{
public:
    //! Loads Open Sans (as "OpenSans"), the Material icon font and the emoji font once; missing
    //! files are logged and the platform fonts stand in.
    static void load();

    //! Folders searched for font files, in order: "fonts" beside the executable, then the
    //! system's font folders where the platform has them.
    static QStringList searchFolders();
    //! The first existing `fileName` in `subFolder` of a search folder, or directly in one.
    static QString findFontFile(const QString &subFolder, const QString &fileName);

    //! Family of the Material icon font; empty when it was not found.
    static QString iconFamily();
    //! Family of the colour emoji font; empty when it was not found.
    static QString emojiFamily();
};

} // namespace tmpl
