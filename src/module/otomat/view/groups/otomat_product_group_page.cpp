/*
 * Builds two record-list pages from descriptors: the product groups, and the products of one
 * group. A descriptor holds the fields, text keys, card look and server calls; the compose
 * functions then attach what needs a live page, such as the search, the figures and the add
 * handler, and `start()` comes last. One shared notifier carries the server calls and the loaded
 * branches, and the group page hands it to each product page it opens. A product picked in the
 * search dialog is added through the product page's own record-list notifier.
 */
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/otomat/model/product_group_rules.h"
#include "module/otomat/otomat_constants.h"
#include "module/otomat/public/product_groups.h"
#include "module/otomat/view/groups/otomat_product_group_notifier.h"
#include "module/otomat/view/groups/product_picker_dialog.h"
#include "page/manager.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "widget/display/page_parts.h"
#include "widget/style/style.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace otomat {

using core::Lang;

namespace {

// Both descriptors ask for this one permission, so a change here affects the group list and the
// product list alike.
const QString kGroupPermission = QStringLiteral("otomatUrunGrubu");
constexpr int kContentWidth = 1100;
const QColor kActive(0x2e, 0x7d, 0x32);
// Also colours the figure of the shown groups, not just the badge of a passive one.
const QColor kPassive(0xef, 0x6c, 0x00);

// The two figures of the groups over the cards, with the add button beside them: every group,
// and those the search shows ("filtrelenen_grup" while it hides some, "gorunen_grup" else).
class GroupFigures final : public QFrame
{
public:
    // The page is both the parent and the source of the numbers. `m_page` is a plain reference, so
    // these figures must not outlive the page.
    explicit GroupFigures(recordlist::RecordListPage &page)
        : QFrame(&page)
        , m_page(page)
    {
        // The style sheet below selects the frame by this name. `QLabel` is a `QFrame` too, so a
        // rule without the name would draw the border around the icons and numbers as well.
        setObjectName(QStringLiteral("otomatGroupFigures"));
        const widget::SchemeColors colors = widget::style::scheme();
        QColor border = colors.onSurfaceVariant;
        border.setAlphaF(0.3);
        setStyleSheet(QStringLiteral("QFrame#otomatGroupFigures{background:%1;border:1px solid "
                                     "%2;border-radius:12px;}")
                          .arg(widget::cssColor(colors.surface), widget::cssColor(border)));
        auto *line = new QHBoxLayout(this);
        line->setContentsMargins(16, 12, 16, 12);
        line->setSpacing(12);
        // `figure()` returns the number label and hands the caption back through its last
        // argument. The first caption is fixed below; the second stays empty until `refresh()`
        // picks its text.
        m_total = figure(line, QStringLiteral("category"), colors.primary, &m_totalLabel);
        m_shown = figure(line, QStringLiteral("filter_list"), kPassive, &m_shownLabel);
        m_totalLabel->setText(Lang::txt(QStringLiteral("toplam_grup")));
        m_add = widget::flatButton(Lang::txt(QStringLiteral("yeni_grup_ekle")), colors.primary,
                                   colors.onPrimary, this, QStringLiteral("add"));
        m_add->setObjectName(QStringLiteral("otomatGroupAdd"));
        line->addWidget(m_add, 0, Qt::AlignVCenter);
    }

    QPushButton *addButton() const { return m_add; }

    void refresh()
    {
        // Trimmed, so a search of spaces alone counts as none. With 12 groups loaded and a search
        // that leaves 3, the figures read 12 and 3 with "filtrelenen_grup"; with a blank search
        // they read 12 and 12 with "gorunen_grup".
        const bool searching = !m_page.model()->searchText().trimmed().isEmpty();
        m_total->setText(QString::number(m_page.notifier().records().size()));
        // The page's model holds the records the search lets through, the notifier all the loaded
        // ones.
        m_shown->setText(QString::number(searching ? m_page.model()->records().size()
                                                   : m_page.notifier().records().size()));
        m_shownLabel->setText(Lang::txt(searching ? QStringLiteral("filtrelenen_grup")
                                                  : QStringLiteral("gorunen_grup")));
    }

private:
    QLabel *figure(QHBoxLayout *line, const QString &icon, const QColor &color, QLabel **label)
    {
        auto *item = new QWidget(this);
        auto *column = new QVBoxLayout(item);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        column->addWidget(widget::iconLabel(icon, color, 24, item), 0, Qt::AlignHCenter);
        auto *number = widget::textLabel(QStringLiteral("0"), 22, true, color, item);
        number->setAlignment(Qt::AlignCenter);
        column->addWidget(number);
        *label =
            widget::textLabel(QString(), 12, false, widget::style::scheme().onSurfaceVariant, item);
        (*label)->setAlignment(Qt::AlignCenter);
        column->addWidget(*label);
        // Both figures get stretch 1 and the add button gets 0, so the figures share the free
        // width and the button keeps its own size.
        line->addWidget(item, 1);
        return number;
    }

    recordlist::RecordListPage &m_page;
    QLabel *m_total = nullptr;
    QLabel *m_totalLabel = nullptr;
    QLabel *m_shown = nullptr;
    QLabel *m_shownLabel = nullptr;
    QPushButton *m_add = nullptr;
};

QString groupBranchName(const std::shared_ptr<OtomatProductGroupNotifier> &groups,
                        const QJsonObject &group)
{
    // The result is empty both for a group without a branch and for one whose `branchId` is not
    // among the loaded branches, so the caller can't tell these apart.
    const QString branch = group.value(QStringLiteral("branchId")).toString();
    if (branch.isEmpty())
        return QString();
    // The choices are rebuilt from the stored branches on each call, so a name follows the latest
    // branch load. With the choices b1 "Merkez" and b2 "Sahil", a group whose `branchId` is b2
    // gives "Sahil".
    for (const recordlist::Choice &choice : groups->subeDropdownList()) {
        if (choice.value == branch)
            return choice.label;
    }
    return QString();
}

QCoro::Task<core::RestResult> addThrough(QPointer<recordlist::RecordListNotifier> notifier,
                                         QString productId)
{
    // The notifier goes with its page, while the picker that calls this hangs on the window and
    // may still be open. The add then ends as a failed result without a message.
    if (!notifier)
        co_return core::RestResult::failure(QString());
    QJsonObject values;
    // This key has to match the one the `create` call in `groupProductsDescriptor` reads. It is
    // not a field of the descriptor: the picker supplies the id, no form does.
    values.insert(QStringLiteral("productId"), productId);
    co_return co_await notifier->create(values);
}

void pushGroupProducts(QWidget *context, std::shared_ptr<OtomatProductGroupNotifier> groups,
                       const QJsonObject &group)
{
    // The lambda captures nothing and takes its values as parameters on purpose: parameters are
    // kept in the coroutine frame, whereas captures would live in the closure, which is gone at
    // the end of this statement while the coroutine still waits.
    core::fireAndForget(
        [](QPointer<QWidget> context, std::shared_ptr<OtomatProductGroupNotifier> groups,
           QJsonObject group) -> QCoro::Task<> {
            if (!context)
                co_return;
            core::PageOptions options;
            // The name is read before `group` is moved into the page below; taken afterwards, it
            // could be empty. A group named "Snacks" gets the title "Snacks - " followed by the
            // text of "grup_urunleri".
            const QString name = groupName(group);
            options.title = (name.isEmpty() ? Lang::txt(QStringLiteral("bilinmeyen_grup")) : name) +
                            QStringLiteral(" - ") + Lang::txt(QStringLiteral("grup_urunleri"));
            QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(
                createGroupProductsPage(std::move(groups), std::move(group)), context, options);
            // The coroutine stays suspended until the opened page's task ends; the value that task
            // yields is not used.
            co_await std::move(opened);
        }(context, std::move(groups), group),
        "group products");
}

} // namespace

std::shared_ptr<OtomatProductGroupNotifier> serverProductGroups()
{
    // Each call makes a notifier with its own client and its own branch list, which is empty until
    // its first `loadGroups`. Pages that should see the same branches must share one pointer.
    return std::make_shared<OtomatProductGroupNotifier>();
}

recordlist::Descriptor productGroupsDescriptor(std::shared_ptr<OtomatProductGroupNotifier> groups)
{
    // The lambdas below hold `groups` by shared pointer, so the descriptor and its copies keep the
    // notifier alive without help from the caller.
    recordlist::Descriptor d;
    d.topic = QStringLiteral("otomatGrup");
    d.logName = QStringLiteral("stravon.otomat.grup");
    d.module = QString(kModuleName);
    d.permission = kGroupPermission;
    d.contentMaxWidth = kContentWidth;
    recordlist::Field name =
        recordlist::requiredText(QStringLiteral("name"), QStringLiteral("kategori_adi_giriniz"),
                                 QStringLiteral("kategori_adi_bos_olamaz"));
    name.captionKey = QStringLiteral("kategori_adi");
    // Goes through the same `groupName()` as the page title and `readRecord`, so the name reads
    // alike in all three places.
    name.read = [](const QJsonObject &record) { return groupName(record); };
    recordlist::Field branch;
    // The form's value is keyed "branch", while a record carries its branch as "branchId". `read`
    // below bridges the two, and the create and update calls take the value back under "branch".
    branch.key = QStringLiteral("branch");
    branch.type = recordlist::Field::Type::choice;
    branch.hintKey = QStringLiteral("sube_secin");
    branch.captionKey = QStringLiteral("sube_secimi");
    branch.read = [](const QJsonObject &record) {
        return record.value(QStringLiteral("branchId")).toString();
    };
    // "sube_secin" first: the group of no branch.
    branch.choices = [groups](const std::optional<QJsonObject> &) {
        // Built when asked for, not when the descriptor is made, because the branches arrive only
        // with the list load. The empty value of the first choice equals what `read` gives for a
        // group without `branchId`.
        QList<recordlist::Choice> choices{{QString(), Lang::txt(QStringLiteral("sube_secin"))}};
        choices.append(groups->subeDropdownList());
        return choices;
    };
    d.fields = {name, branch};
    d.addKey = QStringLiteral("yeni_grup_ekle");
    d.form.addTitleKey = QStringLiteral("yeni_kategori_ekle");
    d.form.editTitleKey = QStringLiteral("kategori_duzenle");
    d.form.saveKey = QStringLiteral("kaydet");
    d.form.updateKey = QStringLiteral("guncelle");
    d.form.dialogName = QStringLiteral("otomatGroupForm");
    // A refused name (one the branch already has) is told under the name as well as in the
    // notice, so the form that stays open says why.
    d.form.refusal = recordlist::FormRefusal::noticeAndForm;
    d.emptyKey = QStringLiteral("grup_bulunamadi");
    d.icon = d.emptyIcon = QStringLiteral("category");
    d.notices.added = QStringLiteral("grup_basariyla_eklendi");
    d.notices.updated = QStringLiteral("grup_basariyla_guncellendi");
    d.notices.addFailed = QStringLiteral("grup_eklenirken_hata");
    d.notices.updateFailed = QStringLiteral("grup_guncellenirken_hata");
    d.notices.loadFailed = QStringLiteral("gruplar_yuklenirken_hata");
    // A change is done once the server accepted it; a reload that fails after it tells its own
    // failure, with the retry, and the form is gone.
    d.source = recordlist::SourceRules::endsAtAnswer();
    d.sort = recordlist::asServed;
    // The server names a group "groupName"; the cards and the form read "name".
    d.source.readRecord = [](const QJsonValue &element) {
        // An element that is not an object becomes an empty record. The name is filled in only
        // when "name" is missing or not a string; a string already there is kept, even an empty
        // one.
        QJsonObject record = element.toObject();
        if (!record.value(QStringLiteral("name")).isString())
            record.insert(QStringLiteral("name"), groupName(record));
        return record;
    };
    recordlist::CardLook card = recordlist::CardLook::outlined();
    const auto subtitleOf = [groups](const QJsonObject &record) {
        const QString description = record.value(QStringLiteral("description")).toString();
        const QString branchName = groupBranchName(groups, record);
        // A branch "Sahil" and a description "Cold drinks" give "Sahil · Cold drinks". If one of
        // them is missing, the other stands alone without the separator; with neither, the
        // subtitle is empty.
        if (branchName.isEmpty())
            return description;
        return description.isEmpty() ? branchName
                                     : branchName + QStringLiteral(" · ") + description;
    };
    // The state on its badge: "aktif" on green, "pasif" on orange.
    const auto badgeOf = [](const QJsonObject &record) {
        return Lang::txt(groupActive(record) ? QStringLiteral("aktif") : QStringLiteral("pasif"));
    };
    // Tests the same `groupActive()` as the badge text; the two have to change together, or a
    // badge's words and colour could disagree.
    const auto badgeColorOf = [](const QJsonObject &record) {
        return groupActive(record) ? kActive : kPassive;
    };
    d.readCard = [subtitleOf, badgeOf, badgeColorOf](const QJsonObject &record) {
        return recordlist::CardContent{.subtitle = subtitleOf(record),
                                       .badge = badgeOf(record),
                                       .badgeColor = badgeColorOf(record)};
    };
    d.cards = recordlist::RecordCardDelegate::with(std::move(card));
    // Goes through `loadGroups`, not the bare `groups` call: the cards need the branch names for
    // their subtitles and the form needs them for its choices, so both must be stored before the
    // groups arrive.
    d.calls.list = [groups] { return OtomatProductGroupNotifier::loadGroups(groups); };
    // The values are looked up by the field keys set above. With no branch chosen, "branch" yields
    // an empty string, which the server call takes as no branch.
    d.calls.create = [groups](QJsonObject values) {
        return groups->calls().create(values.value(QStringLiteral("name")).toString(),
                                      values.value(QStringLiteral("branch")).toString());
    };
    d.calls.update = [groups](QString id, QJsonObject values) {
        return groups->calls().update(id, values.value(QStringLiteral("name")).toString(),
                                      values.value(QStringLiteral("branch")).toString());
    };
    return d;
}

recordlist::Descriptor productGroupsDescriptor()
{
    // The notifier made here is held by the descriptor's lambdas and is not handed out. A caller
    // that also opens product pages should make its own and use the other overload, as
    // `createProductGroupPage` does.
    return productGroupsDescriptor(std::make_shared<OtomatProductGroupNotifier>());
}

void composeProductGroupsPage(recordlist::RecordListPage &page)
{
    recordlist::SearchBox search{.headingKey = QStringLiteral("grup_ara"),
                                 .hintKey = QStringLiteral("grup_adi_veya_aciklama"),
                                 .icon = QStringLiteral("search"),
                                 .outlined = true};
    // Given the whole record and not just the card's title, so the rule in `groupMatches` may look
    // at several of its values.
    search.matches = [](const QJsonObject &record, const QString &text) {
        return groupMatches(record, text);
    };
    search.noHitsKey = QStringLiteral("arama_sonucu_bulunamadi");
    search.noHitsNoteKey = QStringLiteral("farkli_kelimeler_deneyin");
    page.addSearch(std::move(search));
    auto *above = new recordlist::PanelHeader();
    auto *figures = new GroupFigures(page);
    above->addPanel(figures);
    page.addAbove(above);
    if (!page.descriptor().readOnly) {
        QObject::connect(figures->addButton(), &QAbstractButton::clicked, &page,
                         [&page] { page.requestAdd(); });
        page.setAddButton(figures->addButton());
    }
    // Called once by hand because the caption of the shown figure is still empty, and neither
    // signal below has to fire before the page is first seen.
    figures->refresh();
    // Two sources change the figures: the loaded records, through the notifier, and the search,
    // through the model. Listening to one alone would leave a number stale. `figures` is the
    // context object, so both connections end with it.
    QObject::connect(&page.notifier(), &core::ChangeNotifier::changed, figures,
                     [figures] { figures->refresh(); });
    QObject::connect(page.model(), &recordlist::RecordFilterModel::siftChanged, figures,
                     [figures] { figures->refresh(); });
    page.setEmptyPanel(recordlist::EmptyPanel::Options{
        .look = recordlist::EmptyPanel::Look::framedTop,
        .noteKey = QStringLiteral("yeni_grup_ekleyerek_baslayabilirsiniz")});
    page.setLoadingPanel(
        widget::loadingPanel(Lang::txt(QStringLiteral("gruplar_yukleniyor")), &page), true);
    // The branch is optional: a line under its caption says what no branch means.
    QObject::connect(&page, &recordlist::RecordListPage::formOpened, &page,
                     [](recordlist::RecordFormDialog *form) {
                         form->setFieldNote(
                             QStringLiteral("branch"),
                             Lang::txt(QStringLiteral("opsiyonel_sube_secimi_aciklama")));
                     });
}

void opensGroupProducts(recordlist::RecordListPage &page,
                        std::shared_ptr<OtomatProductGroupNotifier> groups)
{
    // Seeing a group's products changes nothing: whoever sees the groups may, as a tap on the
    // card does.
    auto *view = new QAction(Lang::txt(QStringLiteral("urunleri_goruntule")), &page);
    page.addCardAction(view, {.icon = QStringLiteral("visibility"), .right = recordlist::anyone()});
    // The action is added once for the page's cards, so the record can't be captured here; it is
    // asked from the action at the moment of the click.
    QObject::connect(view, &QAction::triggered, &page, [&page, groups, view] {
        pushGroupProducts(&page, groups, recordlist::recordOf(view));
    });
    QObject::connect(
        &page, &recordlist::RecordListPage::activated, &page,
        [&page, groups](const QJsonObject &record) { pushGroupProducts(&page, groups, record); });
}

recordlist::Descriptor groupProductsDescriptor(std::shared_ptr<OtomatProductGroupNotifier> groups,
                                               QJsonObject group)
{
    // Taken once and captured by the list, add and remove calls, so a page stays bound to its
    // group for its whole life. The rest of the group record is not used here.
    const QString groupId = group.value(QStringLiteral("objectId")).toString();
    recordlist::Descriptor d;
    d.topic = QStringLiteral("otomatGrupUrun");
    d.logName = QStringLiteral("stravon.otomat.grup");
    d.module = QString(kModuleName);
    d.permission = kGroupPermission;
    d.contentMaxWidth = kContentWidth;
    // The products come from the search; there is nothing to type.
    recordlist::Field product;
    product.key = QStringLiteral("productName");
    d.fields = {product};
    d.addKey = QStringLiteral("gruba_urun_ekle");
    d.emptyKey = QStringLiteral("grup_urun_bulunamadi");
    d.icon = d.emptyIcon = QStringLiteral("inventory_2");
    d.notices.added = QStringLiteral("urun_gruba_basariyla_eklendi");
    d.notices.removed = QStringLiteral("urun_gruptan_basariyla_cikarildi");
    d.notices.addFailed = QStringLiteral("urun_gruba_eklenirken_hata");
    d.notices.removeFailed = QStringLiteral("urun_gruptan_cikarilirken_hata");
    d.notices.loadFailed = QStringLiteral("grup_urunleri_yuklenirken_hata");
    d.source = recordlist::SourceRules::endsAtAnswer();
    d.sort = recordlist::asServed;
    d.deletion.dialogName = QStringLiteral("otomatGroupProductRemove");
    d.deletion.confirmKey = QStringLiteral("cikar");
    d.deletion.question = [](const QJsonObject &record) {
        // A product without a name still gets a readable question, with the "bilinmeyen_urun" text
        // in place of the name and a blank line before the question itself.
        const QString name = record.value(QStringLiteral("productName")).toString();
        return recordlist::DeleteQuestion{
            Lang::txt(QStringLiteral("urun_gruptan_cikar")),
            (name.isEmpty() ? Lang::txt(QStringLiteral("bilinmeyen_urun")) : name) +
                QStringLiteral("\n\n") +
                Lang::txt(QStringLiteral("gruptan_cikarilacak_emin_misiniz"))};
    };
    recordlist::CardLook card = recordlist::CardLook::outlined();
    const auto subtitleOf = [](const QJsonObject &record) {
        const QString code = record.value(QStringLiteral("productCode")).toString();
        const QString price =
            Lang::txt(QStringLiteral("fiyat")) + QStringLiteral(": ") + productPriceText(record);
        // The price part is there in each case. A product with the code A12 has the code text, ":
        // A12", the separator and then the price; one without a code has the price alone.
        return code.isEmpty() ? price
                              : Lang::txt(QStringLiteral("kod")) + QStringLiteral(": ") + code +
                                    QStringLiteral(" · ") + price;
    };
    d.readCard = [subtitleOf](const QJsonObject &record) {
        return recordlist::CardContent{.subtitle = subtitleOf(record)};
    };
    d.cards = recordlist::RecordCardDelegate::with(std::move(card));
    d.calls.list = [groups, groupId] { return groups->calls().groupProducts(groupId); };
    // Creating a record on this page means putting an existing product into the group: only
    // "productId" is read, and the group comes from the capture.
    d.calls.create = [groups, groupId](QJsonObject values) {
        return groups->calls().addProduct(groupId,
                                          values.value(QStringLiteral("productId")).toString());
    };
    // Taking a product out needs both ids: `id` names the product on the card, `groupId` the group
    // it leaves.
    d.calls.remove = [groups, groupId](QString id) {
        return groups->calls().removeProduct(groupId, id);
    };
    return d;
}

void composeGroupProductsPage(recordlist::RecordListPage &page,
                              std::shared_ptr<OtomatProductGroupNotifier> groups,
                              core::Scheduler *scheduler, std::chrono::milliseconds delay)
{
    // A product of a group is only taken out of it: its card offers no edit.
    page.setRecordRights(recordlist::RecordRights::withoutEdit());
    page.addAbove(new recordlist::SummaryHeader({.titleKey = QStringLiteral("grup_urunleri"),
                                                 .countKey = QStringLiteral("urun"),
                                                 .addWidth = 220}));
    page.setEmptyPanel(
        recordlist::EmptyPanel::Options{.look = recordlist::EmptyPanel::Look::framedTop,
                                        .noteKey = QStringLiteral("gruba_urun_ekleyebilirsiniz")});
    // The add opens the product search; a tapped product is added at once through the page's
    // notifier, which tells the outcome.
    QPointer<recordlist::RecordListPage> self = &page;
    // The page is held weakly, so a late call finds it gone and does nothing. `scheduler` is kept
    // as a raw pointer and passed on at each opening, so one that is given has to live as long as
    // this handler.
    page.setAddHandler([self, groups, scheduler, delay] {
        if (!self)
            return;
        ProductPickerDialog::Calls calls;
        calls.search = groups->calls().products;
        // Held weakly as well: the picker's parent is the window, so the page and its notifier can
        // go while the dialog is open. `addThrough` tests the pointer before it uses it.
        QPointer<recordlist::RecordListNotifier> notifier = &self->notifier();
        calls.add = [notifier](QString productId) {
            return addThrough(notifier, std::move(productId));
        };
        auto *picker = new ProductPickerDialog(self->window(), calls, scheduler, delay);
        // `open()` returns at once, so the dialog can't live on the stack. It removes itself when
        // finished, and `deleteLater` waits until the running signal handlers are done.
        QObject::connect(picker, &QDialog::finished, picker, &QObject::deleteLater);
        picker->open();
    });
}

recordlist::RecordListPage *
createGroupProductsPage(std::shared_ptr<OtomatProductGroupNotifier> groups, QJsonObject group)
{
    // The descriptor takes a copy of `groups`, which is still needed below, and takes over
    // `group`, which is not.
    auto *page = new recordlist::RecordListPage(groupProductsDescriptor(groups, std::move(group)));
    page->setObjectName(QStringLiteral("otomatGroupProductsPage"));
    composeGroupProductsPage(*page, std::move(groups));
    // Started only after the composing, so that the header, the empty panel and the add handler
    // are in place when the page begins its work.
    page->start();
    // The page was made without a parent; it belongs to whoever receives it.
    return page;
}

QWidget *createProductGroupPage()
{
    // One notifier serves the list and the product pages opened from it, so they share the same
    // client and calls.
    auto groups = std::make_shared<OtomatProductGroupNotifier>();
    auto *page = new recordlist::RecordListPage(productGroupsDescriptor(groups));
    page->setObjectName(QStringLiteral("otomatProductGroupPage"));
    composeProductGroupsPage(*page);
    opensGroupProducts(*page, groups);
    page->start();
    return page;
}

} // namespace otomat
