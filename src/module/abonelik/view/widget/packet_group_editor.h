#pragma once

// The inputs of a package group inside the record-list kit's form: name, gender and whether it
// has weekly time limits (set in the time-limit settings it opens). It keeps its values in a
// form notifier of its own, which the settings dialog edits too.

#include "page/record_list/record_list_page.h"

#include <QJsonObject>
#include <optional>

class QPushButton;

namespace widget {
class SDropDown;
class STextInput;
class TextController;
} // namespace widget

namespace abonelik {

class OnOffSwitch;
class PacketGroupNotifier;

//! The group form over `record` (none: a new group without gender or time limits).
class PacketGroupFormBody : public recordlist::RecordFormBody
{
    Q_OBJECT
public:
    explicit PacketGroupFormBody(const std::optional<QJsonObject> &record,
                                 QWidget *parent = nullptr);

    //! The name.
    QList<widget::TextController *> controllers() const override;
    //! A blank name: "grup_adi_bos_olamaz"; nothing is sent.
    std::optional<QString> refusal() override;
    //! The form ("name", "gender", "useTimeLimit", "data", "passlimit"), which the calls turn
    //! into the group body.
    QJsonObject values() const override;
    void setBusy(bool busy) override;

    //! The form the settings dialog edits.
    PacketGroupNotifier &form() const { return *m_form; }
    widget::STextInput *nameInput() const { return m_nameInput; }
    widget::SDropDown *genderChoice() const { return m_gender; }
    OnOffSwitch *timeLimitSwitch() const { return m_switch; }
    //! Shown only while the time limit is on.
    QPushButton *settingsButton() const { return m_settings; }

private:
    void setTimeLimit(bool on);

    PacketGroupNotifier *m_form = nullptr;
    widget::TextController *m_name = nullptr;
    widget::STextInput *m_nameInput = nullptr;
    widget::SDropDown *m_gender = nullptr;
    OnOffSwitch *m_switch = nullptr;
    QPushButton *m_settings = nullptr;
};

} // namespace abonelik
