#pragma once

// The form bodies of two lead lookup editors: the source's (name, the social tick and, while it
// is ticked, the platform) and the playbook's (name and the HTML description in the program's
// rich-text editor).

#include "page/record_list/record_form_body.h"

#include <QJsonObject>
#include <functional>
#include <optional>

class QLabel;

namespace widget {
class SCheckbox;
class SDropDown;
class TextController;
} // namespace widget

namespace crm {

class LeadSourceFormBody final : public recordlist::RecordFormBody
{
    Q_OBJECT
public:
    //! `sources` gives the sources as last loaded, for the duplicate-platform check.
    LeadSourceFormBody(const std::optional<QJsonObject> &record,
                       std::function<QList<QJsonObject>()> sources, QWidget *parent = nullptr);

    QList<widget::TextController *> controllers() const override;
    std::optional<QString> refusal() override;
    QJsonObject values() const override;
    void setBusy(bool busy) override;

    //! Ticks or clears the social box as a click would; clearing it clears the platform.
    void setSocial(bool social);
    //! Chooses a platform as the drop-down would (empty: none).
    void choosePlatform(const QString &key);
    bool isSocial() const { return m_social; }
    const QString &platform() const { return m_platform; }
    //! The platform's box, shown only while the source is social.
    QWidget *platformBox() const { return m_platformBox; }

private:
    std::optional<QString> m_id;
    std::function<QList<QJsonObject>()> m_sources;
    widget::TextController *m_name = nullptr;
    widget::SCheckbox *m_socialBox = nullptr;
    widget::SDropDown *m_platforms = nullptr;
    QWidget *m_platformBox = nullptr;
    QLabel *m_error = nullptr;
    bool m_social = false;
    QString m_platform;
};

class LeadPlaybookFormBody final : public recordlist::RecordFormBody
{
    Q_OBJECT
public:
    explicit LeadPlaybookFormBody(const std::optional<QJsonObject> &record,
                                  QWidget *parent = nullptr);

    QList<widget::TextController *> controllers() const override;
    std::optional<QString> refusal() override { return std::nullopt; }
    QJsonObject values() const override;
    void setBusy(bool busy) override;

    //! The rich-text editor (a plain text box "htmlEditor" where none is installed).
    QWidget *editor() const { return m_editor; }
    const QString &description() const { return m_description; }

private:
    widget::TextController *m_name = nullptr;
    QWidget *m_nameInput = nullptr;
    QWidget *m_editor = nullptr;
    QString m_description;
};

} // namespace crm
