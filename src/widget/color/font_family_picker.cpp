/*
 * Fills a combo box with a default entry and then one entry per offered family, so entry 0 is the
 * default and family i sits at entry i + 1. Each entry's item data carries the family name, which
 * the activated handler hands to m_onChanged. setFamily goes the other way, from a stored name to
 * an entry.
 */
#include "widget/color/font_family_picker.h"

#include "core/i18n/lang.h"

#include <QLineEdit>

namespace widget {

const QStringList &FontFamilyPicker::families()
{
    static const QStringList names{
        QStringLiteral("Roboto"),          QStringLiteral("Inter"),
        QStringLiteral("Open Sans"),       QStringLiteral("Lato"),
        QStringLiteral("Montserrat"),      QStringLiteral("Poppins"),
        QStringLiteral("Raleway"),         QStringLiteral("Oswald"),
        QStringLiteral("Nunito"),          QStringLiteral("Source Sans Pro"),
        QStringLiteral("Arial"),           QStringLiteral("Helvetica"),
        QStringLiteral("Times New Roman"), QStringLiteral("Georgia"),
        QStringLiteral("Verdana"),         QStringLiteral("Tahoma"),
        QStringLiteral("Courier New"),     QStringLiteral("PT Sans")};
    return names;
}

FontFamilyPicker::FontFamilyPicker(const std::optional<QString> &family,
                                   std::function<void(std::optional<QString>)> onChanged,
                                   QWidget *parent)
    : QComboBox(parent)
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("fontFamilyPicker"));
    setToolTip(core::Lang::txt(QStringLiteral("font")));
    setPlaceholderText(core::Lang::txt(QStringLiteral("varsayilan")));
    addItem(core::Lang::txt(QStringLiteral("varsayilan")), QString());
    for (const QString &name : families()) {
        addItem(name, name);
        // Starts from the combo box's own font, so that only the family differs between entries.
        QFont face(font());
        face.setFamilies({name});
        setItemData(count() - 1, face, Qt::FontRole);
    }
    setFamily(family);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_setting || !m_onChanged)
            return;
        // The default entry holds an empty string, which is reported as nullopt. Picking the
        // current entry again reports it again, because activated is sent even when the index
        // stays the same.
        const QString name = itemData(index).toString();
        m_onChanged(name.isEmpty() ? std::nullopt : std::optional<QString>(name));
    });
}

void FontFamilyPicker::setFamily(const std::optional<QString> &family)
{
    m_setting = true;
    // The match is exact and case-sensitive: "Inter" is family 1 and selects entry 2.
    const int index = family && !family->isEmpty() ? families().indexOf(*family) : -1;
    // No entry for a family that is not offered: the hint shows and the name stays stored.
    setCurrentIndex(index < 0 ? -1 : index + 1);
    m_setting = false;
}

} // namespace widget
