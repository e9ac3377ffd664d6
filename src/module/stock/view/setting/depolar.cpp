/*
 * Builds the warehouse page from the generic record list: a descriptor carries the fields, texts,
 * card measures and server calls, and the page runs on it. createDepoIslemleriPage chooses the
 * source of branches, passes it to depolarDescriptor, lets composeDepolarPage add the header and
 * the empty panel, and calls start last. The field keys "branchId" and "depoAdi" tie the form to
 * the create and update calls, which read the entered values back under the same names.
 */
#include "module/stock/public/depolar.h"

#include "core/async/fire_and_forget.h"
#include "core/model/server_record.h"
#include "core/text/turkish_text.h"
#include "module/stock/api/stock_api.h"
#include "module/stock/stock_constants.h"
#include "module/stock/view/page/stock_pages.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "widget/branch/branch_notifier.h"

#include <QListView>
#include <QPointer>
#include <algorithm>
#include <memory>

namespace stock {

using recordlist::Descriptor;
using recordlist::Field;

namespace {

// A missing key and a value that is not a JSON string both give an empty string, so a number
// stored under the key reads as empty.
QString depoText(const QJsonObject &row, const char *key)
{
    return row.value(QLatin1String(key)).toString();
}

// A warehouse's card: more room around it, a fainter tile, its branch in a pill under the name.
class DepoCard final : public recordlist::RecordCardDelegate
{
public:
    DepoCard(recordlist::CardLook look, QObject *parent)
        : recordlist::RecordCardDelegate(std::move(look), parent)
    {
        // Set after the base constructor has run, so these values replace whatever it put there.
        paintLook().gap = 15;
        paintLook().tileAlpha = 0.1;
        paintLook().badgeBelow = true;
    }
};

} // namespace

// Names that differ only in case rank equal. After lowering, the comparison goes by character code
// and not by locale, and a row without a name counts as empty and comes first.
bool depoBefore(const QJsonObject &a, const QJsonObject &b)
{
    return core::TurkishText::toLower(depoText(a, "depoAdi")) <
           core::TurkishText::toLower(depoText(b, "depoAdi"));
}

void sortDepolar(QList<QJsonObject> &rows)
{
    // Stable, so rows with equal names keep the order they arrived in.
    std::stable_sort(rows.begin(), rows.end(), depoBefore);
}

// The notifier is not owned and may be null; the choice lambda then asks for the window's branch
// state.
Descriptor depolarDescriptor(widget::BranchNotifier *branches)
{
    Descriptor d;
    d.topic = QStringLiteral("depo");
    d.logName = QStringLiteral("depo");
    d.module = QString(kModuleName);
    d.permission = QString(perm::depoDuzenleme);
    // Both are needed; either missing gets the same words.
    const QString missing = QStringLiteral("sube_ve_depo_giriniz");
    // The descriptor can outlive the notifier, so the lambda holds a guarded pointer that turns
    // null when the notifier is destroyed.
    QPointer<widget::BranchNotifier> offered = branches;
    d.fields = {{.key = QStringLiteral("branchId"),
                 .type = Field::Type::choice,
                 .hintKey = QStringLiteral("sube_secin"),
                 .required = true,
                 .refusalKey = missing,
                 .captionKey = QStringLiteral("sube"),
                 .choices =
                     [offered, own = branches != nullptr](const std::optional<QJsonObject> &) {
                         // The flag remembers that a notifier was passed in. If that one is gone
                         // by now, null is handed on instead of switching to the window's state;
                         // without one, branchState() is looked up anew on each call.
                         return recordlist::branchChoices(own ? offered.data() : branchState());
                     }},
                recordlist::requiredText(QStringLiteral("depoAdi"),
                                         QStringLiteral("depo_adi_girin"), missing)};
    d.nameKey = QStringLiteral("depoAdi");
    d.addKey = QStringLiteral("depo_ekle");
    d.form.editTitleKey = QStringLiteral("depo_duzenle");
    d.emptyKey = QStringLiteral("depo_bulunamadi");
    d.deletion.titleKey = QStringLiteral("depo_silinecek");
    // Literal texts, no keys of the catalogue: the server's words follow them.
    d.notices.added = QStringLiteral("Depo Eklendi");
    d.notices.updated = QStringLiteral("Depo Güncellendi");
    d.notices.removed = QStringLiteral("Depo Silindi");
    d.notices.addFailed = QStringLiteral("Depo Eklenirken Hata:");
    d.notices.updateFailed = QStringLiteral("Depo Güncellenirken Hata:");
    // Its failure texts end with their own colon.
    d.notices.format = QStringLiteral("%1 %2");
    d.notices.removeFailed = QStringLiteral("Depo Silinirken Hata:");
    d.icon = QStringLiteral("inventory");
    d.emptyIcon = QStringLiteral("work");
    // The cards as the club's other panels: primary outline and thick edge.
    d.contentMaxWidth = 940;
    d.listTopPadding = 6;
    recordlist::CardLook card = recordlist::CardLook::framedTile();
    card.rowHeight = 107;
    card.iconSize = 28;
    card.nameSize = 16;
    card.padding = 14;
    card.tileGap = 14;
    card.buttonSize = 35;
    card.buttonGap = 22;
    const auto badgeOf = [](const QJsonObject &row) { return depoText(row, "subeadi"); };
    d.readCard = [badgeOf](const QJsonObject &record) {
        return recordlist::CardContent{.badge = badgeOf(record)};
    };
    // Each list gets its own delegate with a copy of the look. The list is passed as parent
    // because a Qt view does not own its delegate.
    d.cards = [card](QListView *list) -> recordlist::CardDelegate * {
        return new DepoCard(card, list);
    };
    d.sort = depoBefore;
    d.form.refusal = recordlist::FormRefusal::noticeAndForm;
    d.form.maxWidth = 344;
    d.form.dialogName = QStringLiteral("depoDialog");
    d.deletion.dialogName = QStringLiteral("depoDeleteConfirm");
    // The four call lambdas share this object and keep it alive as long as a copy of one of them
    // exists.
    auto api = std::make_shared<DepoIslemleriApi>();
    d.calls.list = [api] { return api->getDepolarList(); };
    d.calls.create = [api](QJsonObject values) {
        return api->addDepo(depoText(values, "branchId"), depoText(values, "depoAdi"));
    };
    // All three arguments are strings, so a swap would compile: the order is branch, id, name,
    // while addDepo takes branch, name.
    d.calls.update = [api](QString id, QJsonObject values) {
        return api->updateDepo(depoText(values, "branchId"), std::move(id),
                               depoText(values, "depoAdi"));
    };
    d.calls.remove = [api](QString id) { return api->deleteDepo(std::move(id)); };
    return d;
}

void composeDepolarPage(recordlist::RecordListPage &page)
{
    page.addHeader(new recordlist::AppBarHeader(
        {.backLabelKey = QStringLiteral("depolar"), .backWidth = 180, .framedAdd = true}));
    // Framed and centred under the app bar.
    page.setEmptyPanel(recordlist::EmptyPanel::Options{
        .look = recordlist::EmptyPanel::Look::framed, .iconSize = 64, .iconAlpha = 0.3});
    // While a save waits, a progress indicator stands in place of the fields and the buttons.
    QObject::connect(&page, &recordlist::RecordListPage::formOpened, &page,
                     [](recordlist::RecordFormDialog *form) { form->showBusyPanel(); });
}

// The returned page has no parent yet; the caller takes it over.
QWidget *createDepoIslemleriPage()
{
    widget::BranchNotifier *branches = branchState();
    widget::BranchNotifier *own = nullptr;
    if (!branches) {
        // No window branch state (a page opened on its own): the club's whole list.
        own = new widget::BranchNotifier;
        branches = own;
    }
    auto *page = new recordlist::RecordListPage(depolarDescriptor(branches));
    composeDepolarPage(*page);
    if (own) {
        // The page is built from a descriptor that needs the notifier, so the notifier comes first
        // and gets its parent only here. From now on it is freed with the page.
        own->setParent(page);
        // The notifier is a parameter and not a capture: a coroutine copies its parameters into
        // its own frame, while captures would go with the temporary lambda.
        core::fireAndForget(
            [](QPointer<widget::BranchNotifier> own) -> QCoro::Task<> {
                if (own)
                    co_await own->loadBranches();
            }(own),
            "warehouse page branches");
    }
    page->start();
    return page;
}

} // namespace stock
