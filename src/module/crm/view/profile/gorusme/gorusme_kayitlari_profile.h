#pragma once

// The member profile's "kullanici_notu" page: a note form (for users who pass
// "profilKullaniciNotlari") above the member's notes, newest first. An empty note is refused
// ("mesaj_bos_olamaz") and nothing is sent; a refused save shows the server's message and keeps
// the note; a saved one clears the form and loads the notes again. A failed first load shows
// the failure with a retry; a failed reload keeps the notes shown.

#include "core/model/server_record.h"
#include "module/crm/api/gorusme/gorusme_api.h"

#include <QCoroTask>
#include <QDateTime>
#include <QWidget>
#include <optional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace widget {
class SDateInput;
class SCheckbox;
class TextController;
} // namespace widget

namespace crm {

class GorusmeKayitlariProfile final : public QWidget
{
    Q_OBJECT
public:
    explicit GorusmeKayitlariProfile(core::ServerRecord member, QWidget *parent = nullptr);

    QCoro::Task<> load();
    QCoro::Task<> save();

    widget::TextController *noteField() const { return m_note; }
    const QList<core::ServerRecord> &records() const { return m_records; }
    bool isLoading() const { return m_loading; }
    //! Whether the note form is shown.
    bool showsForm() const { return m_form != nullptr; }
    void setAddReminder(bool on);
    void setCancelActive(bool on) { m_cancelActive = on; }
    void pickReminder(const QDateTime &at) { m_picked = at; }
    //! The reminder date a save would send (picked, else the shown today 10:00).
    QDateTime reminderDate() const;

signals:
    void loaded();
    void saved();

private:
    void resetForm();
    void showRecords();
    QWidget *buildForm();

    core::ServerRecord m_member;
    GorusmeApi m_api;
    GorusmeKayitlariProvider m_provider;
    QList<core::ServerRecord> m_records;
    bool m_loading = true;
    bool m_loadedOnce = false;
    bool m_addReminder = false;
    bool m_cancelActive = true;
    std::optional<QDateTime> m_picked;
    QDateTime m_shown;
    widget::TextController *m_note = nullptr;
    widget::TextController *m_date = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_form = nullptr;
    widget::SCheckbox *m_cancelBox = nullptr;
    widget::SCheckbox *m_reminderBox = nullptr;
    QWidget *m_dateRow = nullptr;
    QWidget *m_saveButton = nullptr;
    QVBoxLayout *m_recordsColumn = nullptr;
    QWidget *m_error = nullptr;
};

} // namespace crm
