/*
 * Describes the payment types page to the generic record list: form fields, texts, card look,
 * notices and the four server calls, all held in one descriptor. A record from the server passes
 * through the `read` functions into the form, and what the form yields goes through `fieldsOf`
 * into the create or update call. The direction test and the whole-amount helpers serve both the
 * cards and the form, so the two read a record the same way. `createPaymentTypesPage` joins the
 * descriptor with the header and input tuning and starts the page.
 */
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/model/currency_rules.h"
#include "module/finans/public/payment_types.h"
#include "module/finans/view/page/finans_settings_pages.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "template/template.h"
#include "widget/branch/branch_notifier.h"
#include "widget/input/s_text_input.h"

#include <QListView>
#include <memory>
#include <optional>

namespace finans {

using core::Lang;
using recordlist::Descriptor;
using recordlist::Field;

namespace {

// These two strings are the ids of the direction choices, and the chosen one goes out as
// `direction`. Records come back with the direction under `standartYon`, so changing a string here
// changes both what is sent and what is recognised.
const QString kIncome = QStringLiteral("in");
const QString kExpense = QStringLiteral("out");

bool isIncome(const QJsonObject &record)
{
    // Only the exact text "in" counts. `toString()` gives an empty string for a missing or
    // non-text value, so such a record lands on the expense side in the form, the subtitle and the
    // accent alike.
    return record.value(QLatin1String("standartYon")).toString() == kIncome;
}

QColor directionColor(bool income)
{
    // The income green is also the success notice's colour in the descriptor, written out there a
    // second time.
    return income ? QColor(0x2e, 0x7d, 0x32) : tmpl::Template::colorRed();
}

// What the calls send: the name as typed, the direction, the branch and the whole amount the
// form has already checked.
PaymentTypeFields fieldsOf(const QJsonObject &values)
{
    // The keys are those of the descriptor's fields, not those of a server record: the branch is
    // read from `branch` here, while a record carries it as `branchId`.
    PaymentTypeFields fields;
    fields.name = values.value(QLatin1String("name")).toString();
    fields.direction = values.value(QLatin1String("direction")).toString();
    fields.branch = values.value(QLatin1String("branch")).toString();
    // The field's `check` runs the same `readWholeAmount` on the same text, so text that passed it
    // is read alike here. The default `Money` only fills in when the reading has no amount.
    fields.amount = readWholeAmount(values.value(QLatin1String("tutar")).toString())
                        .amount.value_or(core::Money());
    return fields;
}

// The kit's card with the type's amount at its end.
class PaymentTypeCard final : public recordlist::RecordCardDelegate
{
public:
    PaymentTypeCard(recordlist::CardLook look, QObject *parent)
        : recordlist::RecordCardDelegate(std::move(look), parent)
    {
        // Set after the base class has taken the look, so it replaces whatever tile size the
        // descriptor's look came with.
        paintLook().tileSize = 44;
    }

    // The amount as the plain text of the number (250, 15000), not as money.
    std::optional<QString> trailing(const QJsonObject &record) const override
    {
        // An amount that gives no text is still drawn, as "0", so no card ends without a figure.
        const QString text = wholeAmountFieldText(record.value(QLatin1String("tutar")));
        return text.isEmpty() ? QStringLiteral("0") : text;
    }
};

} // namespace

// With `branches` given, the branch field offers exactly that list; without it, the choices come
// from the shared branch notifier.
Descriptor paymentTypesDescriptor(std::optional<QList<core::ServerRecord>> branches)
{
    Descriptor d;
    d.topic = QStringLiteral("paymentTypes");
    d.logName = QStringLiteral("paymenttypes");
    d.module = QStringLiteral("finans");
    d.permission = QStringLiteral("odemeTipDuzenle");
    const QString required = QStringLiteral("lutfen_zorunlu_alanlari_doldurun");
    // The name goes out as typed; only the emptiness test trims it.
    d.fields = {
        {.key = QStringLiteral("name"),
         .required = true,
         .refusalKey = required,
         .trimmed = false,
         .captionKey = QStringLiteral("islem_tipi")},
        {.key = QStringLiteral("direction"),
         .type = Field::Type::choice,
         .captionKey = QStringLiteral("yon"),
         // The direction always has a value: anything but "out" is income.
         .read = [](const QJsonObject &record) { return isIncome(record) ? kIncome : kExpense; },
         .choices =
             [](const std::optional<QJsonObject> &) {
                 // The captions are looked up when the choices are asked for, not when the
                 // descriptor is built, so they follow the language in force at that moment.
                 return QList<recordlist::Choice>{{kIncome, Lang::txt(QStringLiteral("gelir"))},
                                                  {kExpense, Lang::txt(QStringLiteral("gider"))}};
             },
         .initial = kIncome},
        {.key = QStringLiteral("tutar"),
         .required = true,
         .refusalKey = required,
         .captionKey = QStringLiteral("tutar"),
         // "150,5" is refused beside the field rather than sent as 0.
         .check = [](const QString &text) -> std::optional<QString> {
             const WholeAmountReading reading = readWholeAmount(text);
             // An empty result means the text is accepted; a message means it is refused.
             if (reading.error == WholeAmountError::None)
                 return std::nullopt;
             return wholeAmountErrorMessage(reading.error);
         },
         .read =
             [](const QJsonObject &record) {
                 // This is the text the card shows, except that an empty one stays empty here
                 // instead of turning into "0".
                 return wholeAmountFieldText(record.value(QLatin1String("tutar")));
             }},
        {.key = QStringLiteral("branch"),
         .type = Field::Type::choice,
         .required = true,
         .refusalKey = required,
         .captionKey = QStringLiteral("sube"),
         .read =
             [](const QJsonObject &record) {
                 // Turns the record's `branchId` into the form's `branch`, the key `fieldsOf`
                 // later reads.
                 return record.value(QLatin1String("branchId")).toString();
             },
         .choices =
             [branches](const std::optional<QJsonObject> &) {
                 // The test is for presence, not for content: a given but empty list is still used
                 // and does not fall back to the notifier.
                 return branches ? recordlist::branchChoices(*branches)
                                 : recordlist::branchChoices(branch::branchNotifier());
             }},
    };
    d.addKey = QStringLiteral("islem_tipi_olustur");
    d.form.addTitleKey = QStringLiteral("yeni_islem_tipi");
    d.form.editTitleKey = QStringLiteral("islem_tipi_guncelle");
    d.form.updateKey = QStringLiteral("guncelle");
    d.emptyKey = QStringLiteral("tanimli_islem_tipi_bulunamadi");
    d.notices.loadFailed = QStringLiteral("islem_tipleri_listelenirken_hata");
    d.notices.added = QStringLiteral("islem_tipi_eklendi");
    d.notices.updated = QStringLiteral("islem_tipi_guncellendi");
    d.notices.removed = QStringLiteral("islem_tipi_silindi");
    d.notices.addFailed = QStringLiteral("islem_tipi_eklenirken__hata");
    d.notices.updateFailed = QStringLiteral("islem_tipi_guncellenirken__hata");
    d.notices.removeFailed = QStringLiteral("islem_tipi_silinirken__hata");
    d.notices.format = QStringLiteral("%1:%2");
    d.icon = QStringLiteral("account_balance_wallet");
    d.emptyIcon = QStringLiteral("account_balance_wallet");
    d.contentMaxWidth = 960;
    // This look must be complete before the `cards` function below takes it by move; later changes
    // to the local variable would not reach the cards.
    recordlist::CardLook card = recordlist::CardLook::outlined();
    card.rowHeight = 88;
    card.iconSize = 28;
    card.subtitleSize = 13;
    card.tileGap = 14;
    d.listTopPadding = 9;
    d.notices.successColor = QColor(0x2e, 0x7d, 0x32);
    d.form.refusal = recordlist::FormRefusal::noticeAndForm;
    d.form.requiredNotice = true;
    d.form.cancelWhileBusy = false;
    d.form.dialogName = QStringLiteral("paymentTypeForm");
    d.deletion.dialogName = QStringLiteral("paymentTypeDeleteConfirm");
    d.deletion.question = [](const QJsonObject &) {
        return recordlist::DeleteQuestion{
            Lang::txt(QStringLiteral("silme_onayi")),
            Lang::txt(QStringLiteral("silmek_istediginize_emin_misiniz"))};
    };
    d.form.question = [](bool update) {
        return std::optional<recordlist::SaveQuestion>(
            {.title = Lang::txt(QStringLiteral("onay")),
             .text = Lang::txt(update ? QStringLiteral("islem_tipi_guncellensin_mi")
                                      : QStringLiteral("islem_tipi_kaydedilsin_mi")),
             .confirmText = Lang::txt(QStringLiteral("onayla")),
             .cancelText = Lang::txt(QStringLiteral("iptal")),
             .objectName = QStringLiteral("paymentTypeConfirm")});
    };
    // The subtitle and accent both go through `isIncome`, so they cannot disagree: "in" gives
    // "gelir", a downward arrow and green, "out" gives "gider", an upward arrow and the template's
    // red.
    const auto subtitleOf = [](const QJsonObject &record) {
        return Lang::txt(isIncome(record) ? QStringLiteral("gelir") : QStringLiteral("gider"));
    };
    const auto accentOf = [](const QJsonObject &record) {
        const bool income = isIncome(record);
        return recordlist::CardAccent{income ? QStringLiteral("arrow_downward")
                                             : QStringLiteral("arrow_upward"),
                                      directionColor(income)};
    };
    d.readCard = [subtitleOf, accentOf](const QJsonObject &record) {
        return recordlist::CardContent{.subtitle = subtitleOf(record), .accent = accentOf(record)};
    };
    // The captured look is only copied from, so the function can be called again for another list.
    // The list view is the delegate's parent and deletes it.
    d.cards = [card = std::move(card)](QListView *list) -> recordlist::CardDelegate * {
        return new PaymentTypeCard(card, list);
    };
    // The types stay in the order the server gives them.
    d.sort = recordlist::asServed;
    d.source.clearWhileLoading = true;
    d.source.closeBeforeReload = true;
    // A call that threw changed nothing the list could show.
    d.source.reloadAfterThrow = false;
    // The four calls share one API object, which lives as long as any copy of them does.
    auto api = std::make_shared<PaymentTypesApi>();
    d.calls.list = [api] { return api->getPaymentTypes(); };
    d.calls.create = [api](QJsonObject values) { return api->createPaymentType(fieldsOf(values)); };
    d.calls.update = [api](QString id, QJsonObject values) {
        return api->updatePaymentType(std::move(id), fieldsOf(values));
    };
    d.calls.remove = [api](QString id) { return api->deletePaymentType(std::move(id)); };
    return d;
}

void composePaymentTypesPage(recordlist::RecordListPage &page)
{
    page.addHeader(
        new recordlist::AppBarHeader({.backLabelKey = QStringLiteral("odeme_tip_duzenle"),
                                      .backWidth = 200,
                                      .addWidth = 190,
                                      .framedAdd = true}));
    // The amount on the number keyboard.
    page.tuneInput(QStringLiteral("tutar"),
                   [](widget::STextInputOptions &options) { options.numberInput = true; });
}

recordlist::RecordListPage *
createPaymentTypesPage(recordlist::Calls calls, std::optional<QList<core::ServerRecord>> branches)
{
    // The descriptor already holds calls to the API object; the caller's `calls` are handed over
    // beside it and leave it unchanged.
    return recordlist::startedPage(paymentTypesDescriptor(std::move(branches)),
                                   composePaymentTypesPage, QString(), std::move(calls));
}

} // namespace finans
