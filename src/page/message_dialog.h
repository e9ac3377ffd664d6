#pragma once

#include "core/model/rest_result.h"

#include <QColor>
#include <QVariant>
#include <exception>
#include <optional>

namespace widget {
class Toast;
}

namespace core {

enum class MessageDialogType { error, alert, success };

//! A short coloured notice (a toast for 3 seconds, white text on red, orange or green);
//! despite its name not a modal dialog.
class MessageDialog
{
public:
    //! Shows the text of `message`; nothing happens (null) when no window exists yet.
    //! A null message shows "islem_basarisiz_oldu"; a map its "message", "error" or "result".
    static widget::Toast *show(const QVariant &message = {},
                               MessageDialogType type = MessageDialogType::error,
                               std::optional<QColor> extraColor = {});
    static widget::Toast *show(const RestResult &result,
                               MessageDialogType type = MessageDialogType::error,
                               std::optional<QColor> extraColor = {});
    static widget::Toast *show(const std::exception &error,
                               MessageDialogType type = MessageDialogType::error,
                               std::optional<QColor> extraColor = {});

    //! The text that `show` would display for `message`.
    static QString messageText(const QVariant &message);
    static QColor typeColor(MessageDialogType type);
    //! Where the toast goes: the root navigator's current page, else `mainContext`, else null.
    static QWidget *toastContext();
};

} // namespace core
