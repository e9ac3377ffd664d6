#pragma once

// The template editor, new ("yeni_sozlesme") or of a stored template: the type, the name, the
// text in the rich-text box, the placeholders to copy, the branch and the two approval flags.
// The form stays as it is while it saves, under a busy cover, and keeps every value and the
// editor's text when the server refuses; it closes once the server accepts.

#include "core/api/api_request.h"
#include "module/sozlesme/api/sozlesme_api.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sozlesme {

class SozlesmeEditorPage final : public QWidget
{
    Q_OBJECT
public:
    //! `stored`: the template record to change; none: a new template.
    explicit SozlesmeEditorPage(std::optional<QJsonObject> stored = std::nullopt,
                                QWidget *parent = nullptr);

    //! What the form would send now.
    SozlesmeYazimi yazim() const;
    bool isSaving() const { return m_saving; }
    //! The rich-text box (the installed editor, or the plain text box).
    QWidget *editor() const { return m_editor; }

    //! Checks and sends; on acceptance shows the success and closes the page.
    QCoro::Task<> kaydet();

signals:
    //! The server accepted the template.
    void saved();

private:
    void rebuildChips();
    void setSaving(bool on);

    std::optional<QJsonObject> m_stored;
    SozlesmeApi m_api;
    //! One key for every try of a save until one succeeds: a save sent again writes once.
    QString m_saveKey = core::ApiRequest::newIdempotencyKey();
    QString m_content;
    bool m_saving = false;
    QComboBox *m_type = nullptr;
    QLineEdit *m_name = nullptr;
    QWidget *m_editor = nullptr;
    QWidget *m_chips = nullptr;
    QComboBox *m_branch = nullptr;
    QCheckBox *m_mobil = nullptr;
    QCheckBox *m_sms = nullptr;
    QPushButton *m_save = nullptr;
    QWidget *m_cover = nullptr;
};

} // namespace sozlesme
