#pragma once

// The meeting-note and reminder controls of the member profile and the signed-in user's own
// reminders.
//
// - `openGorusmeDialog`: the note dialog ("yeni_kullanici_notu") of the profile's
//   "kullanici_notu" button: the note, "aktif_hatirlatma_iptal", "hatirlatma_ekle" and, while
//   that is ticked, the reminder's date (one hour from now until another is picked).
// - `openHatirlatmaDialog`: the reminder dialog ("yeni_hatirlatma") of "hatirlatma_ekle": the
//   staff message, the date (today 10:00 until another is picked), the whole team, and for a
//   member the member's own reminder with its message.
// Both refuse an empty text ("mesaj_bos_olamaz") before anything is sent, send an untouched date
// as the one they show, save through `core::awaitedSave` (a refusal shows the server's message
// and keeps every input) and complete with true once the server took the record. Every opening
// starts from empty inputs. Without a member the reminder dialog sends nothing and says so.
// - `Hatirlatmalarim`: my reminders, a column report over "hatirlatmalarim" (today at first).

#include "core/model/rest_result.h"
#include "module/crm/api/gorusme/gorusme_api.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"

#include <QCoroTask>
#include <QDateTime>
#include <QWidget>
#include <memory>

namespace widget {
class TextController;
}

namespace crm {

QCoro::Task<bool> openGorusmeDialog(QWidget *context, QString memberId);
QCoro::Task<bool> openHatirlatmaDialog(QWidget *context, QString memberId);

//! The reminder date a form sends: the picked one, else the one its field shows.
QDateTime gorusmeSentDate(const std::optional<QDateTime> &picked, const QDateTime &shown);
//! The default the note dialog shows: one hour from `now`, whole minutes.
QDateTime gorusmeDialogDefault(const QDateTime &now);
//! The default of the reminder dialog and the profile page: `now`'s day at 10:00.
QDateTime gorusmeDayDefault(const QDateTime &now);

class Hatirlatmalarim final : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    explicit Hatirlatmalarim(QWidget *parent = nullptr);
    report::ReportModelPtr reportModel() const { return m_model; }

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return false; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    report::ReportModelPtr m_model;
    std::shared_ptr<HatirlatmaApi> m_api = std::make_shared<HatirlatmaApi>();
};

} // namespace crm
