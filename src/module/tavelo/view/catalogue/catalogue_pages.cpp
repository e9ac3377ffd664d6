// The service categories page (`TaveloKategorilerPage`) and the services of one category
// (`TaveloHizmetlerPage`) on the record-list kit. The category dialogs (`KategoriEklemeDialog`,
// `KategoriDuzenlemeDialog`, `KategoriSilmeDialog`) are the kit's form over the descriptor's
// fields and its delete question; the service dialogs are the kit's form over `HizmetFormBody`.

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/branch/public/branch_state.h"
#include "module/tavelo/api/tavelo_api.h"
#include "module/tavelo/model/catalogue_rules.h"
#include "module/tavelo/model/seans_rules.h"
#include "module/tavelo/public/studio_lists.h"
#include "module/tavelo/view/catalogue/hizmet_form_body.h"
#include "page/manager.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "widget/branch/branch_notifier.h"
#include "widget/display/page_parts.h"
#include "widget/style/style.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavelo {

using core::Lang;

namespace {

// Both descriptors carry this module name, and the check before a category's services open is made
// under it together with kServicesRight.
const QString kCatalogueModule = QStringLiteral("tavelo");
//! The right to see a category's services.
const QString kServicesRight = QStringLiteral("hizmetler");
// Shared by both descriptors, so the category list and the service list keep the same content
// width.
constexpr int kCatalogueWidth = 1100;
// The colours carry meaning across cards and figures: blue marks "pt" here and the "anlikTekSeans"
// flag on a service, green the online figures. Changing one recolours each of its uses on both
// pages.
const QColor kCatBlue(0x19, 0x76, 0xd2);
const QColor kCatOrange(0xef, 0x6c, 0x00);
const QColor kCatGreen(0x2e, 0x7d, 0x32);
const QColor kCatPurple(0x7b, 0x1f, 0xa2);
const QColor kCatGrey(0x75, 0x75, 0x75);

// The branch list is read anew on each call instead of being kept, so callers see the notifier's
// list of that moment. With no notifier the answer is an empty list, and the choices built on it
// shrink to "tum_subeler" alone.
QList<core::ServerRecord> catalogueBranches()
{
    const widget::BranchNotifier *notifier = branch::branchNotifier();
    return notifier ? notifier->tesisler() : QList<core::ServerRecord>();
}

// The branch entries after "tum_subeler": a branch without an id is left out, one without a
// name is "Unknown Branch".
QList<std::pair<QString, QString>> branchEntries()
{
    QList<std::pair<QString, QString>> entries;
    for (const core::ServerRecord &branch : catalogueBranches()) {
        // An empty id is the value that stands for all branches in the choices, so an entry
        // without an id could not be told apart from that one.
        if (branch.objectId().isEmpty())
            continue;
        const QString name = branch.get(QStringLiteral("branchName")).toString();
        entries.append(
            {branch.objectId(), name.isEmpty() ? QStringLiteral("Unknown Branch") : name});
    }
    return entries;
}

// The entry for all branches comes first, with an empty value. The search filter relies on that
// position, because it cuts off the first element and brings its own text for "all".
QList<recordlist::Choice> branchChoicesWithAll()
{
    QList<recordlist::Choice> choices{{QString(), Lang::txt(QStringLiteral("tum_subeler"))}};
    for (const auto &[id, label] : branchEntries())
        choices.append({id, label});
    return choices;
}

// Pairs the stored type value with its translated text, in the order of categoryTypeKeys(). The
// translation is made on each call, and both the form field and the type filter use this list.
QList<recordlist::Choice> typeChoices()
{
    QList<recordlist::Choice> choices;
    for (const auto &[value, key] : categoryTypeKeys().keys)
        choices.append({value, Lang::txt(key)});
    return choices;
}

// Maps the stored type to an icon name. An empty or unknown type falls through to the neutral
// "category" icon.
QString typeIcon(const QString &type)
{
    if (type == QLatin1String("pt"))
        return QStringLiteral("person");
    if (type == QLatin1String("grup"))
        return QStringLiteral("groups");
    if (type == QLatin1String("diyet"))
        return QStringLiteral("restaurant");
    return QStringLiteral("category");
}

// Only "pt" and "grup" are named here; "diyet" and any other value share green. A "diyet" card and
// one of unknown type therefore have the same colour and differ by the icon from typeIcon.
QColor typeColor(const QString &type)
{
    if (type == QLatin1String("pt"))
        return kCatBlue;
    if (type == QLatin1String("grup"))
        return kCatOrange;
    return kCatGreen;
}

// A name that is absent, not a string or empty gives the translated text of `missingKey`. The key
// is a plain literal, so each caller can name its own fallback, one for categories and one for
// services.
QString catalogueName(const QJsonObject &record, const char *missingKey)
{
    const QString name = record.value(QStringLiteral("name")).toString();
    return name.isEmpty() ? Lang::txt(QString::fromLatin1(missingKey)) : name;
}

// One wording for the online flag, used as the badge of a category card and inside the delete
// question of a service. The flag goes through flagOn, as it does in the accents and chips, so
// they agree on what counts as set.
QString visibilityText(const QJsonObject &record)
{
    return Lang::txt(flagOn(record.value(QStringLiteral("showOnline"))) ? QStringLiteral("online")
                                                                        : QStringLiteral("gizli"));
}

// A row of figures over the cards with the add button at its end.
class FiguresPanel final : public QFrame
{
public:
    // `labels`, `icons` and `colors` are parallel lists: the loop runs over the labels and takes
    // the other two by the same index, so both must be at least as long. The labels are
    // translation keys, and their order fixes the order in which show() expects its values.
    FiguresPanel(QWidget *parent, const QString &name, const QStringList &labels,
                 const QStringList &icons, const QList<QColor> &colors, const QString &addKey)
        : QFrame(parent)
    {
        // The style sheet below selects by this name. QLabel is itself a QFrame, so a bare QFrame
        // selector would draw the border and the rounded corners round each icon, number and label
        // inside the panel as well.
        setObjectName(name);
        const widget::SchemeColors scheme = widget::style::scheme();
        QColor border = scheme.onSurfaceVariant;
        border.setAlphaF(0.3);
        setStyleSheet(
            QStringLiteral("QFrame#%1{background:%2;border:1px solid %3;border-radius:12px;}")
                .arg(name, widget::cssColor(scheme.surface), widget::cssColor(border)));
        auto *line = new QHBoxLayout(this);
        line->setContentsMargins(16, 12, 16, 12);
        line->setSpacing(12);
        for (qsizetype i = 0; i < labels.size(); ++i) {
            auto *item = new QWidget(this);
            auto *column = new QVBoxLayout(item);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(2);
            column->addWidget(widget::iconLabel(icons.at(i), colors.at(i), 24, item), 0,
                              Qt::AlignHCenter);
            auto *number = widget::textLabel(QStringLiteral("0"), 22, true, colors.at(i), item);
            number->setAlignment(Qt::AlignCenter);
            // The untranslated key goes into the object name, which keeps it the same in each
            // language, for example "kategoriFigures_toplam_kategori".
            number->setObjectName(name + QStringLiteral("_") + labels.at(i));
            column->addWidget(number);
            auto *label = widget::textLabel(Lang::txt(labels.at(i)), 12, false,
                                            scheme.onSurfaceVariant, item);
            label->setAlignment(Qt::AlignCenter);
            label->setWordWrap(true);
            column->addWidget(label);
            // Equal stretch gives the figures the same width, while the add button, added with
            // stretch 0, keeps its own size at the end of the row.
            line->addWidget(item, 1);
            m_numbers.append(number);
        }
        m_add = widget::flatButton(Lang::txt(addKey), scheme.primary, scheme.onPrimary, this,
                                   QStringLiteral("add"));
        m_add->setObjectName(name + QStringLiteral("Add"));
        line->addWidget(m_add, 0, Qt::AlignVCenter);
    }

    QPushButton *addButton() const { return m_add; }
    // Writes the values into the number labels by position. The shorter list ends the loop: with
    // three labels and an empty list nothing is written and the old numbers stay. This method
    // hides QWidget::show() for calls made through a FiguresPanel pointer.
    void show(const QList<int> &values)
    {
        for (qsizetype i = 0; i < m_numbers.size() && i < values.size(); ++i)
            m_numbers.at(i)->setText(QString::number(values.at(i)));
    }

private:
    // The number labels in the order of the constructor's `labels`. Their Qt parents own them; the
    // list only refers to them.
    QList<QLabel *> m_numbers;
    QPushButton *m_add = nullptr;
};

// The figures as the last panel of `above`, which goes over the cards.
void addFigures(recordlist::RecordListPage &page, recordlist::PanelHeader *above,
                FiguresPanel *figures, std::function<QList<int>()> values)
{
    // The figures join `above` after whatever the caller has put in it, which is how the service
    // page gets its category heading over them. The header is handed to the page only once it is
    // complete.
    above->addPanel(figures);
    page.addAbove(above);
    // On a read-only descriptor the button is hidden and the page is not told of it. Otherwise a
    // click asks the page to add, and the page is the context object, so the captured reference is
    // not used after the page is destroyed.
    if (!page.descriptor().readOnly) {
        QObject::connect(figures->addButton(), &QAbstractButton::clicked, &page,
                         [&page] { page.requestAdd(); });
        page.setAddButton(figures->addButton());
    } else {
        figures->addButton()->hide();
    }
    // The closure owns a copy of `values`, since it runs again on later signals, long after this
    // function has returned. The first call fills the labels at once, so they do not wait at "0"
    // for a signal.
    const auto refresh = [figures, values] { figures->show(values()); };
    refresh();
    // Both signals lead to a recount because the two pages count different things: the category
    // page the model's records, the service page the notifier's. With the panel as context, the
    // connections end when it is destroyed.
    QObject::connect(&page.notifier(), &core::ChangeNotifier::changed, figures, refresh);
    QObject::connect(page.model(), &recordlist::RecordFilterModel::siftChanged, figures, refresh);
}

// Opens the service page over the category list and reloads the categories afterwards. It returns
// to its caller at the first suspension, so the code after a call must not expect the service page
// to be finished.
void pushServices(recordlist::RecordListPage *page, const QJsonObject &category)
{
    // The lambda captures nothing and takes the page and the category as parameters by value.
    // Parameters are copied into the coroutine's frame, whereas captures would stay in the
    // temporary lambda object, which is gone once this statement ends while the coroutine may
    // still be waiting.
    core::fireAndForget(
        [](QPointer<recordlist::RecordListPage> page, QJsonObject category) -> QCoro::Task<> {
            if (!page)
                co_return;
            core::PageOptions options;
            // The title joins the category's name and the translated "hizmetler": a category named
            // "Yoga" gives "Yoga - " followed by that word. A nameless category shows the text for
            // an unknown one.
            options.title = catalogueName(category, "bilinmeyen_kategori") + QStringLiteral(" - ") +
                            Lang::txt(QStringLiteral("hizmetler"));
            QCoro::Task<QVariant> opened =
                core::Manager::openExtrenalPage(createHizmetlerPage(category), page, options);
            // The list page may be destroyed while the coroutine waits here. The QPointer is then
            // null, which is why the page is tested again before its notifier is used.
            co_await std::move(opened);
            // The service counts follow what was changed there.
            if (page)
                co_await page->notifier().load();
        }(page, category),
        "category services");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Categories

recordlist::Descriptor kategorilerDescriptor()
{
    // Gathers everything the record-list kit needs for categories: form fields, texts, delete
    // question, card look and server calls. Each call builds a new descriptor with its own API
    // object. The keys of the fields are the names under which the create and update calls further
    // down read the submitted values, so both places have to change together.
    recordlist::Descriptor d;
    d.topic = QStringLiteral("taveloKategori");
    d.logName = QStringLiteral("stravon.tavelo.kategori");
    d.module = kCatalogueModule;
    d.permission = QStringLiteral("hizmetKategorileriGuncelle");
    d.contentMaxWidth = kCatalogueWidth;
    recordlist::Field name =
        recordlist::requiredText(QStringLiteral("name"), QStringLiteral("kategori_adi_giriniz"),
                                 QStringLiteral("kategori_adi_bos_olamaz"));
    name.captionKey = QStringLiteral("kategori_adi");
    recordlist::Field type;
    type.key = QStringLiteral("type");
    type.type = recordlist::Field::Type::choice;
    type.captionKey = QStringLiteral("kategori_tipi");
    type.hintKey = QStringLiteral("kategori_tipi_secin");
    type.required = true;
    type.refusalKey = QStringLiteral("kategori_tipi_secin");
    type.initial = QStringLiteral("pt");
    // A record without a type reads as "pt", the same value a new category starts with. The edit
    // form thus opens on a valid choice, although the card, which reads the stored value directly,
    // shows the neutral icon for such a record.
    type.read = [](const QJsonObject &record) {
        const QString value = record.value(QStringLiteral("type")).toString();
        return value.isEmpty() ? QStringLiteral("pt") : value;
    };
    type.choices = [](const std::optional<QJsonObject> &) { return typeChoices(); };
    // This field is not marked as required, because its empty value is a real choice: it means all
    // branches, and the calls turn it into an absent branch.
    recordlist::Field branch;
    branch.key = QStringLiteral("branch");
    branch.type = recordlist::Field::Type::choice;
    branch.captionKey = QStringLiteral("sube_opsiyonel");
    branch.hintKey = QStringLiteral("tum_subeler");
    branch.read = [](const QJsonObject &record) { return branchIdOf(record); };
    // The branches are looked up when the choices are asked for, not when the descriptor is built,
    // so a list that has changed in between is taken in.
    branch.choices = [](const std::optional<QJsonObject> &) { return branchChoicesWithAll(); };
    recordlist::Field online =
        recordlist::checkbox(QStringLiteral("showOnline"), QStringLiteral("online_gorunur"));
    // A checkbox field holds its state as text, "true" or empty. A new category starts ticked, and
    // `read` turns the record's flag into the same two forms.
    online.initial = QStringLiteral("true");
    online.read = [](const QJsonObject &record) {
        return flagOn(record.value(QStringLiteral("showOnline"))) ? QStringLiteral("true")
                                                                  : QString();
    };
    d.fields = {name, type, branch, online};
    d.addKey = QStringLiteral("yeni_kategori_ekle");
    d.form.editTitleKey = QStringLiteral("kategori_duzenle");
    d.form.saveKey = QStringLiteral("ekle");
    d.form.updateKey = QStringLiteral("guncelle");
    d.form.dialogName = QStringLiteral("kategoriFormDialog");
    d.emptyKey = QStringLiteral("kategori_bulunamadi");
    d.icon = d.emptyIcon = QStringLiteral("category");
    d.notices.added = QStringLiteral("kategori_basariyla_eklendi");
    d.notices.updated = QStringLiteral("kategori_basariyla_guncellendi");
    d.notices.removed = QStringLiteral("kategori_basariyla_silindi");
    d.notices.addFailed = QStringLiteral("kategori_eklenirken_hata");
    d.notices.updateFailed = QStringLiteral("kategori_guncellenirken_hata");
    d.notices.removeFailed = QStringLiteral("kategori_silinirken_hata");
    d.notices.loadFailed = QStringLiteral("kategoriler_yuklenirken_hata");
    d.source = recordlist::SourceRules::endsAtAnswer();
    d.sort = recordlist::asServed;
    d.deletion.titleKey = QStringLiteral("kategori_sil");
    d.deletion.dialogName = QStringLiteral("kategoriSilmeDialog");
    d.deletion.confirmKey = QStringLiteral("sil");
    // The question shows what would go with the category. For a record named "Yoga" with a
    // hizmetSayisi of 3 the lines are the name, the count label with ": 3", an empty line, the
    // warning that it cannot be undone and the question itself.
    d.deletion.question = [](const QJsonObject &record) {
        return recordlist::DeleteQuestion{
            Lang::txt(QStringLiteral("kategori_sil")),
            catalogueName(record, "bilinmeyen_kategori") + QStringLiteral("\n") +
                Lang::txt(QStringLiteral("hizmet_sayisi")) + QStringLiteral(": ") +
                QString::number(countValue(record.value(QStringLiteral("hizmetSayisi")))) +
                QStringLiteral("\n\n") + Lang::txt(QStringLiteral("islem_geri_alinamaz")) +
                QStringLiteral("\n") + Lang::txt(QStringLiteral("kategori_silmek_emin_misiniz"))};
    };
    recordlist::CardLook card = recordlist::CardLook::outlined();
    // The accent uses the stored type as it is, so icon and colour come from the same value and an
    // unknown type ends at the fallbacks of typeIcon and typeColor.
    const auto accentOf = [](const QJsonObject &record) {
        const QString type = record.value(QStringLiteral("type")).toString();
        return recordlist::CardAccent{.icon = typeIcon(type),
                                      .color = typeColor(type),
                                      .outlined = false,
                                      .tintsText = false};
    };
    const auto badgeOf = visibilityText;
    card.rowHeight = 96;
    // Three figures per card: branch, type and number of services. The branch name is looked up in
    // the current branch list each time a card is read, so nothing has to be refreshed in the
    // record when a branch is renamed.
    const auto figuresOf = [](const QJsonObject &record) {
        const QString type = record.value(QStringLiteral("type")).toString();
        return QList<recordlist::Figure>{
            {Lang::txt(QStringLiteral("sube")),
             branchNameOf(catalogueBranches(), branchIdOf(record)), kCatGrey},
            {Lang::txt(QStringLiteral("kategori_tipi")), categoryTypeKeys().text(type),
             typeColor(type)},
            {Lang::txt(QStringLiteral("hizmet")),
             QString::number(countValue(record.value(QStringLiteral("hizmetSayisi")))),
             kCatPurple}};
    };
    // The helper lambdas are captured by copy because the descriptor is returned and its readCard
    // runs after this function's locals are gone.
    d.readCard = [accentOf, badgeOf, figuresOf](const QJsonObject &record) {
        return recordlist::CardContent{
            .accent = accentOf(record), .badge = badgeOf(record), .figures = figuresOf(record)};
    };
    // The look is moved into the delegate here, so settings such as the row height must be made
    // before this line.
    d.cards = recordlist::RecordCardDelegate::with(std::move(card));
    // One API object is shared by the four calls below. Each closure holds a shared pointer, so
    // the object lives as long as any copy of the descriptor's calls does.
    auto api = std::make_shared<TaveloApi>();
    // Translates the form's empty choice into an absent branch: "" gives nullopt, "b1" gives "b1".
    // A missing or null value also reads as an empty string and ends as nullopt.
    const auto branchOf = [](const QJsonObject &values) -> std::optional<QString> {
        const QString branch = values.value(QStringLiteral("branch")).toString();
        return branch.isEmpty() ? std::nullopt : std::optional<QString>(branch);
    };
    d.calls.list = [api] { return api->getKategoriler(); };
    d.calls.create = [api, branchOf](QJsonObject values) {
        // Name and type are neighbouring strings, so the compiler would not notice if they were
        // swapped. The order here is name, type, online flag, branch, and the update call repeats
        // it after the id.
        return api->kategoriEkle(values.value(QStringLiteral("name")).toString(),
                                 values.value(QStringLiteral("type")).toString(),
                                 values.value(QStringLiteral("showOnline")).toBool(),
                                 branchOf(values));
    };
    d.calls.update = [api, branchOf](QString id, QJsonObject values) {
        return api->kategoriGuncelle(id, values.value(QStringLiteral("name")).toString(),
                                     values.value(QStringLiteral("type")).toString(),
                                     values.value(QStringLiteral("showOnline")).toBool(),
                                     branchOf(values));
    };
    d.calls.remove = [api](QString id) { return api->kategoriSil(id); };
    return d;
}

// Puts the search box with its two filters, the figures and the empty and loading panels on the
// page. It runs before the page is started.
void composeKategorilerPage(recordlist::RecordListPage &page)
{
    recordlist::SearchBox search{.headingKey = QStringLiteral("sube_secimi"),
                                 .hintKey = QStringLiteral("kategori_adi_giriniz"),
                                 .icon = QStringLiteral("search"),
                                 .noteKey = QStringLiteral("kategori_islemleri_icin_sube_secin"),
                                 .outlined = true};
    // The branch filter drops the first choice because `allKey` already supplies the entry for all
    // branches; keeping it would list that entry twice. Matching is left to categoryShownUnder, as
    // a category need not belong to a single branch. The choices of both filters are taken once,
    // while the page is composed.
    search.filters = {
        recordlist::Filter{
            .key = QStringLiteral("branch"),
            .allKey = QStringLiteral("tum_subeler"),
            .choices = branchChoicesWithAll().mid(1),
            .matches = [](const QJsonObject &record,
                          const QString &value) { return categoryShownUnder(record, value); }},
        recordlist::Filter{.key = QStringLiteral("type"),
                           .allKey = QStringLiteral("tum_tipler"),
                           .choices = typeChoices(),
                           .matches = [](const QJsonObject &record, const QString &value) {
                               // This compares the stored type exactly, without the form's
                               // fallback to "pt", so a record with no type does not appear under
                               // that filter.
                               return record.value(QStringLiteral("type")).toString() == value;
                           }}};
    search.noHitsKey = QStringLiteral("kategori_bulunamadi");
    search.noHitsNoteKey = QStringLiteral("henuz_kategori_eklenmemis");
    page.addSearch(std::move(search));
    // The order of the keys is total, online, pt. Icons and colours follow it, and the closure
    // given to addFigures has to return its counts in the same order.
    auto *figures = new FiguresPanel(
        &page, QStringLiteral("kategoriFigures"),
        {QStringLiteral("toplam_kategori"), QStringLiteral("online_kategoriler"),
         QStringLiteral("pt_kategoriler")},
        {QStringLiteral("category"), QStringLiteral("visibility"), QStringLiteral("person")},
        {widget::style::scheme().primary, kCatGreen, kCatBlue},
        QStringLiteral("yeni_kategori_ekle"));
    // The closure lives inside signal connections, so it refers to the page through a QPointer. If
    // the page is gone it returns an empty list, which FiguresPanel::show takes as nothing to
    // write.
    QPointer<recordlist::RecordListPage> self = &page;
    addFigures(page, new recordlist::PanelHeader(), figures, [self] {
        if (!self)
            return QList<int>();
        // The counts come from the model's records here, while the service page, which has no
        // search box, counts those of the notifier.
        const CategoryFigures f = categoryFigures(self->model()->records());
        return QList<int>{f.total, f.online, f.pt};
    });
    page.setEmptyPanel(
        recordlist::EmptyPanel::Options{.look = recordlist::EmptyPanel::Look::framedTop,
                                        .noteKey = QStringLiteral("henuz_kategori_eklenmemis")});
    page.setLoadingPanel(
        widget::loadingPanel(Lang::txt(QStringLiteral("kategoriler_yukleniyor")), &page), true);
}

// Gives a category two ways into its services, the arrow action on the card and activating the
// card itself. Both end in pushServices and both depend on the same right.
void opensCategoryServices(recordlist::RecordListPage &page)
{
    // The services of a category open for those who may see them, whether they may change the
    // categories or not.
    auto *services = new QAction(Lang::txt(QStringLiteral("hizmetler")), &page);
    page.addCardAction(services, {.icon = QStringLiteral("arrow_forward"),
                                  .right = recordlist::holding(kCatalogueModule, kServicesRight)});
    // The action belongs to the page, not to one card, so the record it was triggered for is read
    // from the action at that moment.
    QObject::connect(services, &QAction::triggered, &page,
                     [&page, services] { pushServices(&page, recordlist::recordOf(services)); });
    QObject::connect(&page, &recordlist::RecordListPage::activated, &page,
                     [&page](const QJsonObject &record) {
                         // Activation does not pass through the card action and its right, so the
                         // right is asked for here as well. A true answer from yetkiHatasi means
                         // refusal, and the activation then has no effect.
                         if (!core::AccountService::yetkiHatasi(kCatalogueModule, kServicesRight))
                             pushServices(&page, record);
                     });
}

// The page is created without a parent, so whoever receives it has to place or own it.
QWidget *createKategorilerPage()
{
    auto *page = new recordlist::RecordListPage(kategorilerDescriptor());
    page->setObjectName(QStringLiteral("taveloKategorilerPage"));
    composeKategorilerPage(*page);
    opensCategoryServices(*page);
    // Starting comes last: by then the filters, panels, figures and service links are in place and
    // see the page's first records arrive.
    page->start();
    return page;
}

// ---------------------------------------------------------------------------------------------
// Services

recordlist::Descriptor hizmetlerDescriptor(QJsonObject category)
{
    // The category's id is taken once and copied into the calls for listing and creating. The
    // descriptor therefore belongs to one category, and another category needs a new descriptor
    // and page.
    const QString kategoriId = recordlist::idOf(category);
    recordlist::Descriptor d;
    d.topic = QStringLiteral("taveloHizmet");
    d.logName = QStringLiteral("stravon.tavelo.hizmet");
    d.module = kCatalogueModule;
    d.permission = QStringLiteral("hizmetGuncelle");
    d.contentMaxWidth = kCatalogueWidth;
    // Only the name is declared as a field. The inputs of the dialog come from the form body set
    // just below, which also covers the branch, the flags and the numbers.
    recordlist::Field name;
    name.key = QStringLiteral("name");
    d.fields = {name};
    // A new body is built for each dialog, with the branches known at that time. An absent record
    // means a service is being added, and HizmetFormBody chooses its starting values and captions
    // by that.
    d.form.body = [](const std::optional<QJsonObject> &record) {
        return new HizmetFormBody(record, branchEntries());
    };
    d.form.addTitleKey = QStringLiteral("yeni_hizmet_ekle");
    d.form.editTitleKey = QStringLiteral("hizmet_duzenle");
    d.form.saveKey = QStringLiteral("ekle");
    d.form.updateKey = QStringLiteral("guncelle");
    d.form.dialogName = QStringLiteral("hizmetFormDialog");
    d.form.maxWidth = 560;
    d.addKey = QStringLiteral("yeni_hizmet_ekle");
    d.emptyKey = QStringLiteral("hizmet_bulunamadi");
    d.icon = d.emptyIcon = QStringLiteral("medical_services");
    d.notices.added = QStringLiteral("hizmet_basariyla_eklendi");
    d.notices.updated = QStringLiteral("hizmet_basariyla_guncellendi");
    d.notices.removed = QStringLiteral("hizmet_basariyla_silindi");
    d.notices.addFailed = QStringLiteral("hizmet_eklenirken_hata");
    d.notices.updateFailed = QStringLiteral("hizmet_guncellenirken_hata");
    d.notices.removeFailed = QStringLiteral("hizmet_silinirken_hata");
    d.notices.loadFailed = QStringLiteral("hizmetler_yuklenirken_hata");
    d.source = recordlist::SourceRules::endsAtAnswer();
    d.sort = recordlist::asServed;
    d.deletion.titleKey = QStringLiteral("hizmet_sil");
    d.deletion.dialogName = QStringLiteral("hizmetSilmeDialog");
    d.deletion.confirmKey = QStringLiteral("sil");
    // Under the name stands one line with branch and visibility, joined by " · ", so that services
    // of the same name in different branches can be told apart before one is deleted.
    d.deletion.question = [](const QJsonObject &record) {
        return recordlist::DeleteQuestion{
            Lang::txt(QStringLiteral("hizmet_sil")),
            catalogueName(record, "bilinmeyen_hizmet") + QStringLiteral("\n") +
                branchNameOf(catalogueBranches(), branchIdOf(record)) + QStringLiteral(" · ") +
                visibilityText(record) + QStringLiteral("\n\n") +
                Lang::txt(QStringLiteral("islem_geri_alinamaz")) + QStringLiteral("\n") +
                Lang::txt(QStringLiteral("hizmet_silmek_emin_misiniz"))};
    };
    recordlist::CardLook card = recordlist::CardLook::outlined();
    // The accent follows the first flag that is set, in the chips' order.
    const auto accentOf = [](const QJsonObject &record) {
        // The order of this table is the priority. A service with "anlikTekSeans" and "pesinDus"
        // set but "showOnline" unset becomes blue, because the loop stops at the first hit. With
        // none of the four set it stays grey.
        const std::array<std::pair<const char *, QColor>, 4> flags{{{"showOnline", kCatGreen},
                                                                    {"anlikTekSeans", kCatBlue},
                                                                    {"onlineMazeret", kCatOrange},
                                                                    {"pesinDus", kCatPurple}}};
        QColor color = kCatGrey;
        for (const auto &[key, c] : flags) {
            if (flagOn(record.value(QLatin1String(key)))) {
                color = c;
                break;
            }
        }
        return recordlist::CardAccent{.icon = QStringLiteral("medical_services"),
                                      .color = color,
                                      .outlined = false,
                                      .tintsText = false};
    };
    // The branch chip is always there; a flag adds its chip only when it is set. A service with
    // "showOnline" and "pesinDus" on gets three chips: branch, online and pesin_dus.
    const auto figuresOf = [](const QJsonObject &record) {
        QList<recordlist::Figure> chips{{Lang::txt(QStringLiteral("sube")),
                                         branchNameOf(catalogueBranches(), branchIdOf(record)),
                                         kCatGrey}};
        // Each row holds the record's key, the translation key and the colour. Keys, colours and
        // order repeat the table in accentOf, so the accent matches the first flag chip; a change
        // to one table belongs in the other too. The form's fifth flag, "otomatikMazeret", has
        // neither chip nor accent.
        const std::array<std::tuple<const char *, const char *, QColor>, 4> flags{
            {{"showOnline", "online", kCatGreen},
             {"anlikTekSeans", "anlik_tek_seans", kCatBlue},
             {"onlineMazeret", "online_mazeret", kCatOrange},
             {"pesinDus", "pesin_dus", kCatPurple}}};
        for (const auto &[key, label, color] : flags) {
            if (flagOn(record.value(QLatin1String(key))))
                chips.append({Lang::txt(QString::fromLatin1(label)), QStringLiteral("✓"), color});
        }
        return chips;
    };
    card.rowHeight = 96;
    // Service cards carry no badge, since the online flag already shows as a chip.
    d.readCard = [accentOf, figuresOf](const QJsonObject &record) {
        return recordlist::CardContent{.accent = accentOf(record), .figures = figuresOf(record)};
    };
    d.cards = recordlist::RecordCardDelegate::with(std::move(card));
    auto api = std::make_shared<TaveloApi>();
    d.calls.list = [api, kategoriId] { return api->getHizmetler(kategoriId); };
    // The kit hands the form's values over as JSON, and hizmetValuesOf turns them back into the
    // typed values the API takes. The category's id comes from the closure, not from the form.
    d.calls.create = [api, kategoriId](QJsonObject values) {
        return api->hizmetEkle(kategoriId, hizmetValuesOf(values));
    };
    // An update is addressed by the service's own id. The category is not sent with it, so this
    // call does not name a category to move the service to.
    d.calls.update = [api](QString id, QJsonObject values) {
        return api->hizmetGuncelle(id, hizmetValuesOf(values));
    };
    d.calls.remove = [api](QString id) { return api->hizmetSil(id); };
    return d;
}

// Puts a heading with the category's name over the figures, then sets the empty and loading
// panels. There is no search box on this page.
void composeHizmetlerPage(recordlist::RecordListPage &page, const QJsonObject &category)
{
    const widget::SchemeColors scheme = widget::style::scheme();
    auto *head = new QFrame(&page);
    head->setObjectName(QStringLiteral("hizmetKategoriInfo"));
    auto *line = new QHBoxLayout(head);
    line->setContentsMargins(16, 12, 16, 12);
    line->setSpacing(12);
    line->addWidget(widget::iconLabel(QStringLiteral("category"), scheme.primary, 28, head));
    // This layout has no parent until addLayout places it into the row further down, which also
    // hands over its ownership.
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(widget::textLabel(Lang::txt(QStringLiteral("kategori")), 11, false,
                                       scheme.onSurfaceVariant, head));
    auto *title = widget::textLabel(category.value(QStringLiteral("name")).toString(), 17, true,
                                    scheme.primary, head);
    title->setObjectName(QStringLiteral("hizmetKategoriName"));
    texts->addWidget(title);
    texts->addWidget(widget::textLabel(Lang::txt(QStringLiteral("bu_kategoriye_ait_hizmetler")), 11,
                                       false, scheme.onSurfaceVariant, head));
    line->addLayout(texts, 1);
    auto *figures =
        new FiguresPanel(&page, QStringLiteral("hizmetFigures"),
                         {QStringLiteral("toplam_hizmet"), QStringLiteral("aktif_hizmetler"),
                          QStringLiteral("online_hizmetler")},
                         {QStringLiteral("medical_services"), QStringLiteral("check_circle"),
                          QStringLiteral("visibility")},
                         {scheme.primary, kCatGreen, kCatBlue}, QStringLiteral("yeni_hizmet_ekle"));
    // The heading goes in first because addFigures appends the figures and then gives the finished
    // header to the page.
    auto *above = new recordlist::PanelHeader();
    above->addPanel(head);
    QPointer<recordlist::RecordListPage> self = &page;
    addFigures(page, above, figures, [self] {
        if (!self)
            return QList<int>();
        // The values are total, active and online, in the order of the labels given to the panel
        // above.
        const ServiceFigures f = serviceFigures(self->notifier().records());
        return QList<int>{f.total, f.active, f.online};
    });
    page.setEmptyPanel(recordlist::EmptyPanel::Options{
        .look = recordlist::EmptyPanel::Look::framedTop,
        .noteKey = QStringLiteral("bu_kategoride_henuz_hizmet_yok")});
    page.setLoadingPanel(
        widget::loadingPanel(Lang::txt(QStringLiteral("hizmetler_yukleniyor")), &page), true);
}

// Builds the page for one category. The record is needed twice, for the id inside the descriptor
// and for the name in the heading, and the page does not follow later changes to it.
QWidget *createHizmetlerPage(QJsonObject category)
{
    auto *page = new recordlist::RecordListPage(hizmetlerDescriptor(category));
    page->setObjectName(QStringLiteral("taveloHizmetlerPage"));
    composeHizmetlerPage(*page, category);
    // As on the category page, starting waits until the page is fully composed.
    page->start();
    return page;
}

} // namespace tavelo
