/*
 * Builds the descriptors that turn the shared record list page into three small editors, for food
 * categories, meals and portions. The three public descriptor functions differ only in the
 * arguments they give to one common builder, which derives text keys, form fields, card look and
 * server calls from them. The page calls back into the lambdas stored in the descriptor, and each
 * server call creates its own API object for the endpoint path it captured. The ordering number
 * exists for meals alone and switches on an extra field, the sorting and a card subtitle together.
 */
#include "module/diyetisyen/public/beslenme_lookups.h"

#include "core/i18n/lang.h"
#include "module/diyetisyen/api/beslenme_lookup_api.h"
#include "module/diyetisyen/diyetisyen_constants.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"

#include <QJsonObject>
#include <algorithm>

namespace diyetisyen {

using core::Lang;
using recordlist::Descriptor;
using recordlist::Field;

namespace {

// A meal kind without an order comes after every ordered one up to 999.
constexpr int kBlMissingOrder = 999;

// Counts only a JSON number as an order: row 3 gives 3, while a missing, null or text row gives
// 999.
int blOrderOf(const QJsonObject &record)
{
    const QJsonValue row = record.value(QStringLiteral("row"));
    return row.isDouble() ? row.toInt() : kBlMissingOrder;
}

// Lists without an order pass nullopt, so the API can tell "no order" from order 0.
std::optional<int> blOrder(bool hasOrder, const QJsonObject &values)
{
    return hasOrder ? std::optional<int>(values.value(QStringLiteral("row")).toInt())
                    : std::nullopt;
}

// `topic` is the member's word ("kategori", "ogun", "porsiyon"), `path` the endpoint prefix
// under "diyetisyen".
Descriptor blDescriptor(const QString &topic, const QString &path, QLatin1StringView permission,
                        bool hasOrder, const QString &icon)
{
    Descriptor d;
    d.topic = topic;
    d.module = QString(kModuleName);
    d.permission = QString(permission);
    d.fields = {recordlist::requiredText(QStringLiteral("name"), topic + QStringLiteral("_adi"),
                                         QStringLiteral("ad_bos_birakilamaz"))};
    // The same missing order has three faces: "0" in the form, "-" on the card and 999 when
    // sorting. A change to one of them should consider the other two.
    if (hasOrder)
        d.fields.append({.key = QStringLiteral("row"),
                         .type = Field::Type::wholeNumber,
                         .hintKey = QStringLiteral("sira"),
                         .refusalKey = QStringLiteral("sira_tam_sayi_olmali"),
                         // A meal kind without an order is renamed from 0.
                         .read = [](const QJsonObject &record) {
                             const QJsonValue row = record.value(QStringLiteral("row"));
                             if (row.isDouble())
                                 return QString::number(row.toInteger());
                             return row.isString() ? row.toString() : QStringLiteral("0");
                         }});
    // The text keys are glued from the topic: "ogun" gives "ogun_ekle", "ogun_bulunamadi" and so
    // on. A new topic therefore needs the whole set of translations under its own prefix.
    d.addKey = topic + QStringLiteral("_ekle");
    d.emptyKey = topic + QStringLiteral("_bulunamadi");
    d.form.editTitleKey = topic + QStringLiteral("_guncelle");
    d.form.saveKey = QStringLiteral("ekle");
    d.form.updateKey = QStringLiteral("guncelle");
    d.notices.added = topic + QStringLiteral("_ekleme_basarili");
    d.notices.addFailed = topic + QStringLiteral("_eklenirken_hata");
    d.notices.updated = topic + QStringLiteral("_guncellendi");
    d.notices.updateFailed = topic + QStringLiteral("_guncellenirken_hata");
    d.notices.removed = topic + QStringLiteral("_silme_basarili");
    d.notices.removeFailed = topic + QStringLiteral("_silinirken_hata");
    d.icon = icon;
    d.emptyIcon = icon;
    d.notices.style = recordlist::NoticeStyle::dialog;
    recordlist::CardLook card;
    card.rowHeight = 64;
    card.primaryName = false;
    card.buttonGap = 10;
    d.form.dialogName = topic + QStringLiteral("Dialog");
    d.listTopPadding = 6;
    const QString question = topic + QStringLiteral("_silinecek_onayliyor_musunuz");
    // Keeps the key and not the text, so the question is translated when it is asked.
    d.deletion.question = [question](const QJsonObject &record) {
        return recordlist::DeleteQuestion{record.value(QStringLiteral("name")).toString(),
                                          Lang::txt(question)};
    };
    if (hasOrder) {
        // Strict less-than, as a sort needs: two meals without an order both count as 999 and
        // neither precedes the other.
        d.sort = [](const QJsonObject &a, const QJsonObject &b) {
            return blOrderOf(a) < blOrderOf(b);
        };
        // The order under the name.
        d.readCard = [](const QJsonObject &record) {
            const QJsonValue row = record.value(QStringLiteral("row"));
            return recordlist::CardContent{
                .subtitle =
                    Lang::txt(QStringLiteral("sira")) + QStringLiteral(": ") +
                    (row.isDouble() ? QString::number(row.toInteger()) : QStringLiteral("-"))};
        };
    }
    // The card look is moved away here, so every change to it has to come before this line.
    d.cards = recordlist::RecordCardDelegate::with(std::move(card));
    // The captured path belongs to the lambda object, not to the coroutine. It is read before the
    // first suspension, and nothing after a co_await may use a capture. The API object is a local
    // of the coroutine and so lives until the answer is in.
    d.calls.list = [path]() -> QCoro::Task<core::RestResult> {
        BeslenmeLookupApi api(path);
        co_return co_await api.loadData();
    };
    d.calls.create = [path, hasOrder](QJsonObject values) -> QCoro::Task<core::RestResult> {
        BeslenmeLookupApi api(path);
        co_return co_await api.add(values.value(QStringLiteral("name")).toString(),
                                   blOrder(hasOrder, values));
    };
    // The id and the values are taken by value because the coroutine outlives the caller's
    // arguments.
    d.calls.update = [path, hasOrder](QString id,
                                      QJsonObject values) -> QCoro::Task<core::RestResult> {
        BeslenmeLookupApi api(path);
        co_return co_await api.update(std::move(id),
                                      values.value(QStringLiteral("name")).toString(),
                                      blOrder(hasOrder, values));
    };
    d.calls.remove = [path](QString id) -> QCoro::Task<core::RestResult> {
        BeslenmeLookupApi api(path);
        co_return co_await api.remove(std::move(id));
    };
    return d;
}

} // namespace

Descriptor kategoriDescriptor()
{
    return blDescriptor(QStringLiteral("kategori"), QStringLiteral("beslenme/kategori"),
                        perm::besinKategorileriDuzenle, false, QStringLiteral("category"));
}

Descriptor ogunDescriptor()
{
    return blDescriptor(QStringLiteral("ogun"), QStringLiteral("beslenme/ogun"),
                        perm::besinOgunDuzenle, true, QStringLiteral("restaurant_menu"));
}

Descriptor porsiyonDescriptor()
{
    return blDescriptor(QStringLiteral("porsiyon"), QStringLiteral("beslenme/porsiyon"),
                        perm::besinPorsiyonDuzenle, false, QStringLiteral("restaurant"));
}

// Dresses the page by its topic; a topic other than "kategori" and "ogun" gets the title of the
// portions.
void composeBeslenmeLookupPage(recordlist::RecordListPage &page)
{
    // The back block is labelled with the list's plural.
    const QString topic = page.descriptor().topic;
    const QString title = topic == QLatin1String("kategori") ? QStringLiteral("kategoriler")
                          : topic == QLatin1String("ogun")   ? QStringLiteral("ogunler")
                                                             : QStringLiteral("porsiyonlar");
    page.addHeader(
        new recordlist::AppBarHeader({.backLabelKey = title, .addWidth = 170, .framedAdd = true}));
    page.setBusyBarKeepsRoom(false);
}

QWidget *createBeslenmeLookupPage(Descriptor descriptor)
{
    return recordlist::startedPage(std::move(descriptor), composeBeslenmeLookupPage);
}

} // namespace diyetisyen
