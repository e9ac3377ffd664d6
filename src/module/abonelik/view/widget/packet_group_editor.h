#pragma once

// The editor of a package group: name, gender and whether it has weekly time limits (set in the
// time-limit settings it opens). It keeps its values in the notifier's form and stays open until
// the server has accepted the group.

#include "page/overlay_dialog.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <optional>

class QLabel;
class QPushButton;

namespace widget {
class SDropDown;
class STextInput;
class TextController;
} // namespace widget

namespace abonelik {

class OnOffSwitch;
class PacketGroupNotifier;

class PacketGroupEditorDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    //! `edited`: the group being changed; none for a new group. The notifier's form must already
    //! hold the group (or be cleared for a new one).
    PacketGroupEditorDialog(QWidget *window, PacketGroupNotifier *notifier,
                            std::optional<QJsonObject> edited);

    widget::STextInput *nameInput() const { return m_nameInput; }
    widget::SDropDown *genderChoice() const { return m_gender; }
    OnOffSwitch *timeLimitSwitch() const { return m_switch; }
    //! Shown only while the time limit is on.
    QPushButton *settingsButton() const { return m_settings; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    QLabel *formError() const { return m_formError; }
    bool isSaving() const { return m_saving; }

private:
    QCoro::Task<> save();
    void setSaving(bool saving);
    void setTimeLimit(bool on);

    QPointer<PacketGroupNotifier> m_notifier;
    std::optional<QString> m_editedId;
    widget::TextController *m_name = nullptr;
    widget::STextInput *m_nameInput = nullptr;
    widget::SDropDown *m_gender = nullptr;
    OnOffSwitch *m_switch = nullptr;
    QPushButton *m_settings = nullptr;
    QLabel *m_formError = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_timeLimit = false;
    bool m_saving = false;
};

} // namespace abonelik
