#pragma once

#include "widget/dropdown/flag_combo_box.h"

#include <QToolButton>

class QMenu;

namespace brinvale {

//! The app bar's language drop-down: one flag per code of the language list. Choosing one loads
//! its catalogue, saves it and rebuilds the shell in that language and direction.
class LanguageSwitcher final : public widget::FlagComboBox
{
    Q_OBJECT
public:
    explicit LanguageSwitcher(QWidget *parent = nullptr);

    //! The codes offered, in the language list's order.
    QStringList codes() const;
    //! Switches to the language of item `index`.
    void choose(int index);
};

//! The app bar's palette button: a menu of the registered visual templates that applies the
//! chosen one.
class TemplateSwitcher final : public QToolButton
{
    Q_OBJECT
public:
    explicit TemplateSwitcher(QWidget *parent = nullptr);

    //! Opens the menu under the button and returns it; it deletes itself when it closes.
    QMenu *openMenu();
};

} // namespace brinvale
