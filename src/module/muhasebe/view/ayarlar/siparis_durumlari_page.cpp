/*
 * Builds the descriptor that tells the record-list page how to show, sort, check and save order
 * statuses, and starts a page from it. Two helpers turn "sira" into a number: one reads server
 * records for display and sorting, the other reads submitted form values for create and update.
 * The four calls in the descriptor are coroutines that hand those values to the API and return its
 * answer.
 */
#include "core/i18n/lang.h"
#include "module/muhasebe/api/siparis_durumlari_api.h"
#include "module/muhasebe/muhasebe_constants.h"
#include "module/muhasebe/public/siparis_durumlari.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_notifier.h"

#include <QJsonObject>

namespace muhasebe {

using recordlist::Descriptor;
using recordlist::Field;

namespace {

// Accepts "sira" only as a whole JSON number; a string, a missing value or a fraction counts as 0.
// So 3 gives 3, while "3" and 2.5 both give 0.
qint64 durumSiraOf(const QJsonObject &record)
{
    const QJsonValue sira = record.value(QStringLiteral("sira"));
    return sira.isDouble() ? sira.toInteger() : 0;
}

// The form's values may hold "sira" as text or as a number, so both shapes are read: "7" and 7
// give 7, and an empty text gives 0 because toInt returns 0 when it can't convert.
int durumSiraValue(const QJsonObject &values)
{
    const QJsonValue sira = values.value(QStringLiteral("sira"));
    return sira.isString() ? sira.toString().toInt() : sira.toInt();
}

void composeSiparisDurumlariPage(recordlist::RecordListPage &page)
{
    page.addHeader(
        new recordlist::AppBarHeader({.backLabelKey = QStringLiteral("siparis_durumlari"),
                                      .countKey = QStringLiteral("toplam_siparis_durumu"),
                                      .addWidth = 220,
                                      .framedAdd = true}));
}

} // namespace

Descriptor siparisDurumlariDescriptor()
{
    Descriptor d;
    d.topic = QStringLiteral("siparis_durumu");
    d.module = QString(kModuleName);
    d.permission = QStringLiteral("siparisDurumDuzenle");
    d.fields = {
        recordlist::requiredText(QStringLiteral("name"), QStringLiteral("siparis_durumu_adi"),
                                 QStringLiteral("ad_bos_birakilamaz")),
        {.key = QStringLiteral("sira"),
         .type = Field::Type::wholeNumber,
         .hintKey = QStringLiteral("sira"),
         .refusalKey = QStringLiteral("sira_tam_sayi_olmali"),
         .read = [](const QJsonObject &record) { return QString::number(durumSiraOf(record)); }}};
    d.addKey = QStringLiteral("siparis_durumu_olustur");
    d.emptyKey = QStringLiteral("tanimli_siparis_durumu_bulunamadi");
    d.icon = d.emptyIcon = QStringLiteral("category");
    d.form.editTitleKey = QStringLiteral("duzenle");
    d.form.saveKey = QStringLiteral("onayla");
    d.form.updateKey = QStringLiteral("onayla");
    d.notices.added = QStringLiteral("siparis_durumu_eklendi");
    d.notices.addFailed = QStringLiteral("siparis_durumu_eklenirken_hata");
    d.notices.updated = QStringLiteral("siparis_durumu_guncellendi");
    d.notices.updateFailed = QStringLiteral("siparis_durumu_guncellenirken_hata");
    d.notices.removed = QStringLiteral("siparis_durumu_kaldirildi");
    d.notices.removeFailed = QStringLiteral("siparis_durumu_kaldirilirken_hata");
    d.notices.loadFailed = QStringLiteral("siparis_durumlari_listelenirken_hata");
    // Strictly less, as a sort comparison must be: two records that both count as 0 compare false
    // in both directions and are treated as equal.
    d.sort = [](const QJsonObject &a, const QJsonObject &b) {
        return durumSiraOf(a) < durumSiraOf(b);
    };
    d.readCard = [](const QJsonObject &record) {
        return recordlist::CardContent{.badge = QStringLiteral("#") +
                                                QString::number(durumSiraOf(record))};
    };
    d.cards = recordlist::RecordCardDelegate::with(recordlist::CardLook::outlined());
    // The API object is a local of the coroutine, so it lives in the coroutine's frame until the
    // awaited answer is back. The same holds for the three calls below.
    d.calls.list = []() -> QCoro::Task<core::RestResult> {
        SiparisDurumlariApi api;
        co_return co_await api.getSiparisDurumlari();
    };
    d.calls.create = [](QJsonObject values) -> QCoro::Task<core::RestResult> {
        SiparisDurumlariApi api;
        co_return co_await api.createSiparisDurumu(values.value(QStringLiteral("name")).toString(),
                                                   durumSiraValue(values));
    };
    // The argument order differs from create: the identifier sits between the name and the number.
    d.calls.update = [](QString id, QJsonObject values) -> QCoro::Task<core::RestResult> {
        SiparisDurumlariApi api;
        co_return co_await api.updateSiparisDurumu(values.value(QStringLiteral("name")).toString(),
                                                   std::move(id), durumSiraValue(values));
    };
    d.calls.remove = [](QString id) -> QCoro::Task<core::RestResult> {
        SiparisDurumlariApi api;
        co_return co_await api.deleteSiparisDurumu(std::move(id));
    };
    return d;
}

recordlist::RecordListPage *createSiparisDurumlariPage(recordlist::Calls calls)
{
    return recordlist::startedPage(siparisDurumlariDescriptor(), composeSiparisDurumlariPage,
                                   QStringLiteral("siparisDurumlariPage"), std::move(calls));
}

} // namespace muhasebe
