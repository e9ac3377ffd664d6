#pragma once

#include "core/module/app_module.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace widget {
class SCheckbox;
class STextEditInput;
} // namespace widget

namespace finans {

//! The finance section of the system settings page: the settings of the accrual service, the
//! outside service to which the server sends the club's accruals and collections. The section
//! keeps no state: every build reads the values again through `read`; an edit field keeps what
//! was typed until its button is pressed.
//!
//! "tahakkuk_api_password" is write-only. Its field always starts empty (a hint says when a
//! password is stored), its button writes only a typed, non-empty value and empties the field,
//! and the stored value is never put on screen, whatever `read` gives for it. The server answers
//! a stored password with an empty text, so any value read for that code means "one is stored".
class FinansSystemConfig : public QWidget
{
    Q_OBJECT
public:
    //! A setting's stored value: a bool for "bool" settings, a QString for "string" ones,
    //! invalid when the setting is not stored.
    using ReadSetting = std::function<QVariant(const QString &code)>;
    //! Stores a value; type "string" or "bool".
    using WriteSetting =
        std::function<void(const QString &code, const QString &type, const QVariant &value)>;
    //! The control to place for a code: the control, or a progress line while it is saved.
    using FrameSetting = std::function<QWidget *(const QString &code, QWidget *control)>;

    static inline const QString kTahakkukGonder = QStringLiteral("tahakkuk_gonder");
    static inline const QString kPassword = QStringLiteral("tahakkuk_api_password");
    //! The text settings shown while accruals are sent, in screen order.
    static const QStringList &textCodes();

    FinansSystemConfig(ReadSetting read, WriteSetting write, FrameSetting frame,
                       QWidget *parent = nullptr);

    //! The "tahakkuk_gonder" checkbox, or null when its frame put something else in its place.
    widget::SCheckbox *sendCheckbox() const;
    //! The edit field of a text setting, or null while it is not shown.
    widget::STextEditInput *field(const QString &code) const;
    //! True when the stored "tahakkuk_gonder" is true and the fields are shown.
    bool showsFields() const { return m_showsFields; }

private:
    QWidget *buildPasswordField(const QString &label);

    ReadSetting m_read;
    WriteSetting m_write;
    FrameSetting m_frame;
    QPointer<widget::SCheckbox> m_send;
    QList<QPointer<widget::STextEditInput>> m_fields;
    bool m_showsFields = false;
};

//! The module's entry on the system settings page: key "finans", building a
//! `FinansSystemConfig` over the page's reader, writer and frame.
core::SystemConfigPageModel finansSystemConfigPage();

} // namespace finans
