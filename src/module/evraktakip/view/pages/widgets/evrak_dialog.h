#pragma once

// The create dialog of a member document ("evrak_ekle"): the upload of its file, the name, the
// description, the special code, the template, the start and end dates and the alert. The
// name, description and alert-message texts are the page's and stay from one opening to the
// next; the choices start empty each time. "kaydet" checks the form, then waits for the
// server's answer: an accepted document closes the dialog, a refusal keeps every value and
// shows the server's message in the dialog. An unticked alert sends an empty date and message.

#include "module/evraktakip/api/evrak_islemleri_api.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;

namespace widget {
class SDateInput;
class SDropDown;
class StorageUploadWidget;
class TextController;
struct UploadOutcome;
} // namespace widget

namespace evraktakip {

//! The texts the page keeps between two openings of the dialog.
struct EvrakFormTexts
{
    widget::TextController *name = nullptr;
    widget::TextController *description = nullptr;
    widget::TextController *alertMessage = nullptr;
};

//! The folder stamp of an upload: the local date-time as "2025-03-05 14:07:09.123" (three more
//! digits of microseconds are never written: Qt keeps milliseconds).
QString uploadStamp(const QDateTime &moment);

class EvrakForm : public QWidget
{
    Q_OBJECT
public:
    EvrakForm(QString memberId, EvrakFormTexts texts, QList<QJsonObject> codes,
              QList<QJsonObject> templates, QWidget *parent = nullptr);

    //! The first check the form fails, as a catalogue key: "evrak_adi_zorunlu",
    //! "ozel_kod_zorunlu", "uyari_tarihi_zorunlu", "uyari_mesaji_zorunlu"; none when it passes.
    std::optional<QString> refusal() const;
    //! The document the form describes.
    EvrakModel model() const;

    void chooseCode(const QString &id);
    void chooseTemplate(const QString &id);
    void setStartDate(std::optional<QDateTime> date) { m_startDate = std::move(date); }
    void setExpiryDate(std::optional<QDateTime> date) { m_expiryDate = std::move(date); }
    void setAlert(bool on);
    void setAlertDate(std::optional<QDateTime> date) { m_alertDate = std::move(date); }
    bool alertOn() const;

    //! Shows `text` in the message line over the dialog's buttons (empty hides it).
    void showMessage(const QString &text);
    //! Shows what an upload left: the chosen file's name and, for a picture, its thumbnail; a
    //! failed upload's message instead.
    void showUpload(const widget::UploadOutcome &outcome);
    QLabel *uploadedName() const { return m_fileName; }
    QLabel *thumbnail() const { return m_thumbnail; }
    QLabel *messageLine() const { return m_message; }
    widget::StorageUploadWidget *upload() const { return m_upload; }
    //! The upload's endpoint below "evraktakip": "evrak/<memberId>/<stamp>", encoded.
    QString uploadEndpoint() const;
    void setBusy(bool busy);

private:
    QString m_memberId;
    EvrakFormTexts m_texts;
    QList<QJsonObject> m_codes;
    QList<QJsonObject> m_templates;
    QString m_codeId;
    QString m_templateId;
    std::optional<QDateTime> m_startDate;
    std::optional<QDateTime> m_expiryDate;
    std::optional<QDateTime> m_alertDate;
    widget::StorageUploadWidget *m_upload = nullptr;
    widget::SDropDown *m_code = nullptr;
    widget::SDropDown *m_template = nullptr;
    QCheckBox *m_alert = nullptr;
    QWidget *m_alertFields = nullptr;
    QPointer<QLabel> m_message;
    QLabel *m_fileName = nullptr;
    QLabel *m_thumbnail = nullptr;
};

//! What the dialog sends a document with (the member's documents client by default).
using EvrakCreate = std::function<QCoro::Task<core::RestResult>(EvrakModel model)>;

//! Shows the dialog over `context`; true when a document was created.
QCoro::Task<bool> showEvrakDialog(QWidget *context, QString memberId, EvrakFormTexts texts,
                                  QList<QJsonObject> codes, QList<QJsonObject> templates,
                                  EvrakCreate create);

} // namespace evraktakip
