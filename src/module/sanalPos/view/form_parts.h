#pragma once

// What the module's forms share: an input under its translated label, "*" right after the
// label of a required one; the member search with the button that takes the chosen member away;
// the POS accounts' drop-down.

#include "core/i18n/lang.h"
#include "core/model/server_record.h"
#include "widget/container/containers.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QPushButton;

namespace widget {
class SParseDropDown;
}

namespace sanalPos {

inline QWidget *titledInput(QWidget *input, const QString &key, bool required)
{
    widget::SInputContainer::Options options;
    options.title = core::Lang::txt(key) + (required ? QStringLiteral("*") : QString());
    return new widget::SInputContainer(input, options);
}

//! "musteri_secin", opening the member search; a picked member goes to `picked`.
QWidget *memberSearch(const QString &objectName,
                      std::function<void(const core::ServerRecord &member)> picked);
//! The red "×" beside the chosen member that takes the choice away ("musteri_secimini_kaldir").
QPushButton *memberClearButton(const QString &objectName, QWidget *parent,
                               std::function<void()> cleared);
//! The POS accounts' drop-down, by name, nothing chosen at first ("secim_yapin"); a choice goes
//! to `chosen`.
widget::SParseDropDown *posDropDown(const QString &objectName,
                                    std::function<void(std::optional<core::ServerRecord>)> chosen);

} // namespace sanalPos
