#pragma once

#include <QComboBox>
#include <functional>
#include <optional>

namespace widget {

//! The font family drop-down of the text property editors: the default entry and eighteen
//! families, each shown in its own face. A family the system lacks is drawn by fontconfig's
//! fallback; its name is kept.
class FontFamilyPicker : public QComboBox
{
    Q_OBJECT
public:
    //! The families offered, in order.
    static const QStringList &families();

    //! `onChanged` receives the chosen family, or none for the default entry.
    FontFamilyPicker(const std::optional<QString> &family,
                     std::function<void(std::optional<QString>)> onChanged,
                     QWidget *parent = nullptr);

    //! Shows `family`: its entry when it is one of the families, else no entry and the hint.
    void setFamily(const std::optional<QString> &family);

private:
    std::function<void(std::optional<QString>)> m_onChanged;
    bool m_setting = false;
};

} // namespace widget
