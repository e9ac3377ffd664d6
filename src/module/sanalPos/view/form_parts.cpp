/*
 * Builds the inputs that the module's forms repeat. Each builder sets the object name on the
 * widget it returns and hands the caller's callback on, so a form keeps the choice itself and
 * nothing is stored here.
 */
#include "module/sanalPos/view/form_parts.h"

#include "module/usersearch/public/user_select_popup.h"
#include "widget/button/s_button.h"
#include "widget/dropdown/s_parse_drop_down.h"

#include <QPushButton>

namespace sanalPos {

using core::Lang;

QWidget *memberSearch(const QString &objectName,
                      std::function<void(const core::ServerRecord &member)> picked)
{
    auto *label = new widget::SButton(Lang::txt(QStringLiteral("musteri_secin")), {.width = 260});
    // The popup is built around the button, so the returned widget and its object name are the
    // popup's, not the button's.
    auto *search = new usersearch::UserSelectPopup(label, std::move(picked));
    search->setObjectName(objectName);
    return search;
}

QPushButton *memberClearButton(const QString &objectName, QWidget *parent,
                               std::function<void()> cleared)
{
    auto *clear = new QPushButton(QStringLiteral("×"), parent);
    clear->setObjectName(objectName);
    clear->setToolTip(Lang::txt(QStringLiteral("musteri_secimini_kaldir")));
    clear->setFlat(true);
    clear->setFixedSize(36, 36);
    clear->setStyleSheet(QStringLiteral("color: #e53935; font-size: 20px; font-weight: bold;"));
    // The button is also the connection's context, so the callback goes away with it; whatever
    // `cleared` captures must live as long as the button.
    QObject::connect(clear, &QPushButton::clicked, clear, std::move(cleared));
    return clear;
}

widget::SParseDropDown *posDropDown(const QString &objectName,
                                    std::function<void(std::optional<core::ServerRecord>)> chosen)
{
    auto *box = new widget::SParseDropDown(
        {}, QStringLiteral("name"), std::move(chosen),
        {.emptyLabel = QStringLiteral("secim_yapin"), .hepsiEkle = false, .useBorder = true});
    box->setObjectName(objectName);
    return box;
}

} // namespace sanalPos
