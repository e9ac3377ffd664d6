/*
 * Sets up a record list page for package groups. paketGruplariDescriptor() supplies the data side:
 * text keys, permission, server calls and the way an accepted change is worked into the loaded
 * list. composePaketGruplariPage() adds the visible side: details dialog, search, figures and the
 * empty and loading panels. createPaketGruplariPage() joins the two and starts the page last, so
 * the connections exist before it runs. Groups read from the server pass through
 * packetGroupFromServer, and the figures are counted again whenever the page's notifier or its
 * filter model signals a change.
 */
#include "module/abonelik/public/paket_gruplari.h"

#include "core/i18n/lang.h"
#include "module/abonelik/api/paket_gruplari_api.h"
#include "module/abonelik/model/packet_group_record.h"
#include "module/abonelik/view/widget/packet_group_editor.h"
#include "module/abonelik/view/widget/packet_group_widgets.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/display/page_parts.h"
#include "widget/layout/responsive_grid_layout.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <memory>

namespace abonelik {

using core::Lang;

namespace {

const QString kGroupsModule = QStringLiteral("abonelik");
const QString kGroupsEditKey = QStringLiteral("sistemPaketGruplariDuzenleme");
constexpr int kGroupsContentWidth = 1100;
// Below this page width the side tab with the add button goes above the figures.
constexpr int kGroupsNarrow = 768;

// Falls back to black when the theme has no valid onSurface, then sets the opacity to 65 percent,
// replacing whatever alpha the colour had.
QColor groupsMuted()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QColor color = colors.onSurface.isValid() ? colors.onSurface : QColor(Qt::black);
    color.setAlphaF(0.65);
    return color;
}

// The figures of the loaded groups, with the side tab that holds the add button; shown once a
// load has succeeded, as the figures of a failed first load would only read as "none".
class GroupStatsPanel final : public QFrame
{
public:
    // Keeps a reference to `page`, which must outlive the panel's use of it. The add button is
    // built here but not connected; composePaketGruplariPage() does that.
    explicit GroupStatsPanel(recordlist::RecordListPage &page)
        : m_page(page)
    {
        setObjectName(QStringLiteral("packetGroupsStatsPanel"));
        const tmpl::ColorScheme &colors = tmpl::getColors();
        // The object-name selector keeps the border to this frame. QLabel derives from QFrame, so
        // a plain QFrame rule would also box the labels of the figures.
        setStyleSheet(
            QStringLiteral("QFrame#packetGroupsStatsPanel{background:%1;border:1px "
                           "solid %2;border-radius:12px;}")
                .arg(groupui::css(colors.surface), groupui::css(colors.outlineOrFallback(), 0.3)));
        m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(0);
        auto *figures = new QWidget(this);
        auto *grid = new widget::ResponsiveGridLayout(figures);
        grid->setContentsMargins(16, 14, 16, 14);
        grid->setGutters(12, 12);
        struct Figure
        {
            const char *key;
            const char *icon;
            QColor color;
            widget::GridSpan span;
        };
        // Each key serves as the caption's translation key and as part of the object names, and
        // refresh() uses it to find the number again. The md spans add up to 3 + 3 + 3 + 3 = 12;
        // at xs the first figure takes 12 by itself and the others 6 each.
        const QList<Figure> shown{
            {"toplam_grup", "category", colors.primary, {.xs = 12, .md = 3}},
            {"gosterilen", "visibility", QColor(0x19, 0x76, 0xd2), {.xs = 6, .md = 3}},
            {"kadin_gruplari", "female", QColor(0xd8, 0x1b, 0x60), {.xs = 6, .md = 3}},
            {"zaman_limitli", "timer", QColor(0xef, 0x6c, 0x00), {.xs = 6, .md = 3}},
        };
        for (const Figure &figure : shown) {
            auto *item = new QWidget(figures);
            item->setObjectName(QStringLiteral("stat_") + QLatin1String(figure.key));
            auto *itemColumn = new QVBoxLayout(item);
            itemColumn->setContentsMargins(0, 0, 0, 0);
            itemColumn->setSpacing(2);
            itemColumn->addWidget(groupui::icon(QLatin1String(figure.icon), figure.color, 26, item),
                                  0, Qt::AlignHCenter);
            auto *number = groupui::label(QStringLiteral("0"), 22, 700, figure.color, item);
            number->setObjectName(QStringLiteral("statValue_") + QLatin1String(figure.key));
            number->setAlignment(Qt::AlignCenter);
            itemColumn->addWidget(number);
            auto *caption = groupui::label(Lang::txt(QLatin1String(figure.key)), 12, 400,
                                           groupsMuted(), item, true);
            caption->setAlignment(Qt::AlignCenter);
            itemColumn->addWidget(caption);
            grid->addWidget(item, figure.span);
        }
        m_layout->addWidget(figures, 1);

        m_tab = new QFrame(this);
        m_tab->setObjectName(QStringLiteral("packetGroupsSideTab"));
        m_tab->setStyleSheet(QStringLiteral("QFrame#packetGroupsSideTab{background:%1;"
                                            "border-radius:12px;}")
                                 .arg(groupui::css(colors.primary, 0.08)));
        auto *tabColumn = new QVBoxLayout(m_tab);
        tabColumn->setContentsMargins(14, 12, 14, 12);
        tabColumn->addStretch(1);
        m_add = widget::flatButton(Lang::txt(QStringLiteral("yeni_paket_grubu_ekle")),
                                   colors.primary, colors.onPrimary, m_tab, QStringLiteral("add"));
        m_add->setObjectName(QStringLiteral("packetGroupsAdd"));
        tabColumn->addWidget(m_add);
        tabColumn->addStretch(1);
        // Added after the figures, so that BottomToTop puts the tab above them and LeftToRight
        // puts it beside them.
        m_layout->addWidget(m_tab);
        // The page is watched rather than the panel because kGroupsNarrow is a width of the page.
        page.installEventFilter(this);
    }

    //! The add button and the side tab it stands in, which hides with it.
    QPushButton *addButton() const { return m_add; }
    QWidget *addHolder() const { return m_tab; }

    // Counts everything afresh, so callers need not say what changed. The notifier's records and
    // the filter model's both go in, as the total and the shown groups can differ during a search.
    // Call it once the panel stands in the page: setVisible(true) on a widget without a parent
    // opens it as a window of its own.
    void refresh()
    {
        const recordlist::RecordListNotifier &list = m_page.notifier();
        setVisible(list.isLoaded());
        const PacketGroupStats stats = packetGroupStats(list.records(), m_page.model()->records());
        figure("toplam_grup", stats.total);
        figure("gosterilen", stats.shown);
        figure("kadin_gruplari", stats.women);
        figure("zaman_limitli", stats.timeLimited);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A page 767 wide stacks the panel, one 768 wide keeps it in a row.
        if (watched == &m_page && event->type() == QEvent::Resize)
            m_layout->setDirection(static_cast<QResizeEvent *>(event)->size().width() <
                                           kGroupsNarrow
                                       ? QBoxLayout::BottomToTop
                                       : QBoxLayout::LeftToRight);
        // The base class returns false, so the page still handles its own resize.
        return QFrame::eventFilter(watched, event);
    }

private:
    // Looks the number up by object name. A key that matches no label is passed over silently and
    // its figure keeps the old number, so a key renamed in refresh() must be renamed in the
    // constructor's list too.
    void figure(const char *key, int value)
    {
        if (auto *label = findChild<QLabel *>(QStringLiteral("statValue_") + QLatin1String(key)))
            label->setText(QString::number(value));
    }

    recordlist::RecordListPage &m_page;
    QBoxLayout *m_layout = nullptr;
    QFrame *m_tab = nullptr;
    QPushButton *m_add = nullptr;
};

} // namespace

// Shows the activated record in a dialog over the page's window. The page is also the connection's
// context, so the captured reference is not used once the page is gone.
void opensGroupDetails(recordlist::RecordListPage &page)
{
    QObject::connect(
        &page, &recordlist::RecordListPage::activated, &page, [&page](const QJsonObject &record) {
            auto *dialog = new PacketGroupDetailsDialog(page.window(), record);
            // open() returns at once, so the dialog lives on the heap and is deleted when it
            // finishes; otherwise each one opened would stay in memory until its parent window is
            // destroyed.
            QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
            dialog->open();
        });
}

// Expects a page that has not been started, and runs once per page: a second run would connect the
// details dialog again, and one activation would then open two.
void composePaketGruplariPage(recordlist::RecordListPage &page)
{
    opensGroupDetails(page);
    // The search over the figures, with its gender and time-limit drop-downs.
    recordlist::SearchBox search{.headingKey = QStringLiteral("arama_ve_filtreler"),
                                 .hintKey = QStringLiteral("paket_grubu_ara"),
                                 .icon = QStringLiteral("search"),
                                 .noteKey =
                                     QStringLiteral("paket_gruplari_arama_filtreler_aciklama"),
                                 .clearFiltersKey = QStringLiteral("filtreleri_temizle"),
                                 .outlined = true};
    // Each drop-down fills a single field of the criteria and leaves the others at their defaults,
    // so packetGroupPasses() serves both filters as well as the text search below.
    search.filters = {
        {.key = QStringLiteral("gender"),
         .allKey = QStringLiteral("tum_cinsiyetler"),
         .choices = recordlist::yesNoChoices(QStringLiteral("kadin"), QStringLiteral("erkek")),
         .matches =
             [](const QJsonObject &record, const QString &value) {
                 return packetGroupPasses(record, {.gender = value});
             }},
        {.key = QStringLiteral("timeLimit"),
         .allKey = QStringLiteral("tum_zaman_limitleri"),
         .choices = recordlist::yesNoChoices(QStringLiteral("zaman_limiti_var"),
                                             QStringLiteral("zaman_limiti_yok")),
         .matches =
             [](const QJsonObject &record, const QString &value) {
                 // The choice arrives as text: `true` becomes true and any other value false.
                 return packetGroupPasses(record, {.timeLimit = value == QStringLiteral("true")});
             }},
    };
    search.matches = [](const QJsonObject &record, const QString &text) {
        return packetGroupPasses(record, {.searchQuery = text});
    };
    search.noHitsKey = QStringLiteral("arama_sonucu_bulunamadi");
    search.noHitsNoteKey = QStringLiteral("farkli_arama_yapmayi_deneyin");
    page.addSearch(std::move(search));
    auto *above = new recordlist::PanelHeader();
    auto *stats = new GroupStatsPanel(page);
    above->addPanel(stats);
    page.addAbove(above);
    // The panel's own add button; on a read-only page it stays hidden.
    if (!page.descriptor().readOnly) {
        QObject::connect(stats->addButton(), &QAbstractButton::clicked, &page,
                         [&page] { page.requestAdd(); });
        page.setAddButton(stats->addButton(), stats->addHolder());
    }
    // Its figures follow every build of the list and every change of the search.
    stats->refresh();
    // `stats` is the context here and in the next connection, so both end with the panel and the
    // lambdas never touch a deleted one.
    QObject::connect(&page.notifier(), &core::ChangeNotifier::changed, stats,
                     [stats] { stats->refresh(); });
    // A search changes which groups are shown without the loaded list changing, so the model's own
    // signal is needed to keep `gosterilen` current.
    QObject::connect(page.model(), &recordlist::RecordFilterModel::siftChanged, stats,
                     [stats] { stats->refresh(); });
    page.setEmptyPanel(
        recordlist::EmptyPanel::Options{.look = recordlist::EmptyPanel::Look::framedTop,
                                        .noteKey = QStringLiteral("henuz_paket_grubu_eklenmemis")});
    page.setLoadingPanel(
        widget::loadingPanel(Lang::txt(QStringLiteral("paket_gruplari_yukleniyor")), &page), true);
}

// Fills in a plain value. Its closures hold no page and nothing local by reference, so the
// descriptor can outlive this function and be handed to a page built later.
recordlist::Descriptor paketGruplariDescriptor()
{
    recordlist::Descriptor d;
    d.topic = QStringLiteral("paketGruplari");
    d.logName = QStringLiteral("groups");
    d.module = kGroupsModule;
    d.permission = kGroupsEditKey;
    d.contentMaxWidth = kGroupsContentWidth;
    d.listTopPadding = 0;
    d.icon = QStringLiteral("category");
    d.emptyIcon = QStringLiteral("category");
    d.emptyKey = QStringLiteral("paket_grubu_bulunamadi");
    d.notices.loadFailed = QStringLiteral("paket_gruplari_yuklenirken_hata");
    d.source.keepRecordsOnFailedLoad = true;
    d.addKey = QStringLiteral("yeni_paket_grubu_ekle");
    d.form.addTitleKey = QStringLiteral("yeni_paket_grubu");
    d.form.editTitleKey = QStringLiteral("paket_grubu_duzenle");
    d.form.saveKey = QStringLiteral("ekle");
    d.form.updateKey = QStringLiteral("guncelle");
    d.notices.added = QStringLiteral("paket_grubu_basariyla_eklendi");
    d.notices.updated = QStringLiteral("paket_grubu_basariyla_guncellendi");
    d.notices.removed = QStringLiteral("paket_grubu_basariyla_silindi");
    d.notices.addFailed = QStringLiteral("paket_grubu_eklenirken_hata");
    d.notices.updateFailed = QStringLiteral("paket_grubu_guncellenirken_hata");
    d.notices.removeFailed = QStringLiteral("paket_grubu_silinirken_hata");
    d.notices.successColor = QColor(0x2e, 0x7d, 0x32);
    d.form.refusal = recordlist::FormRefusal::noticeAndForm;
    d.form.requiredNotice = true;
    d.form.cancelWhileBusy = false;
    d.form.maxWidth = 444;
    d.form.dialogName = QStringLiteral("packetGroupEditor");
    d.deletion.dialogName = QStringLiteral("packetGroupDeleteConfirm");
    // For a group named Gold the question ends with a space and "Gold"? in quotes. A record
    // without a name gives empty quotes, as toString() of a missing value is an empty string. The
    // translation is looked up each time the question is asked.
    d.deletion.question = [](const QJsonObject &record) {
        return recordlist::DeleteQuestion{
            Lang::txt(QStringLiteral("paket_grubu_sil")),
            Lang::txt(QStringLiteral("paket_grubu_silme_onay")) + QStringLiteral(" \"") +
                record.value(QStringLiteral("name")).toString() + QStringLiteral("\"?")};
    };

    d.cards = [](QListView *list) -> recordlist::CardDelegate * {
        return new PacketGroupCardDelegate(list);
    };
    d.form.body = [](const std::optional<QJsonObject> &record) -> recordlist::RecordFormBody * {
        return new PacketGroupFormBody(record);
    };

    // The groups stay in the order the server gives them; a change is shown on them in place.
    d.sort = recordlist::asServed;
    // toObject() turns an element that is not an object into an empty one, so
    // packetGroupFromServer receives an object in either case.
    d.source.readRecord = [](const QJsonValue &element) {
        return packetGroupFromServer(element.toObject());
    };
    d.source.reloadAfterRefusal = false;
    d.source.reloadAfterThrow = false;
    // Works an accepted change into the loaded list. Create, update and remove edit `records`
    // directly and answer `applied`; the action kind leaves it alone and asks for a reload.
    d.source.afterChange = [](QList<QJsonObject> &records,
                              const recordlist::AcceptedChange &change) {
        using Kind = recordlist::AcceptedChange::Kind;
        // Captures `change` by reference, which holds because the predicate is used only within
        // this call.
        const auto withId = [&change](const QJsonObject &record) {
            return recordlist::idOf(record) == change.id;
        };
        switch (change.kind) {
        // Read by the same function as the loaded groups, so a new record has the same shape as
        // its neighbours.
        case Kind::create:
            // The server's reply is the new group, put at the end.
            records.append(packetGroupFromServer(change.reply.result.toObject()));
            break;
        case Kind::update:
            for (QJsonObject &record : records) {
                if (!withId(record))
                    continue;
                // Built by the same function and flag as the update request, so the card shows
                // what was sent without asking the server again. Keys not set below, such as the
                // id, keep their old values.
                const core::OrderedJsonObject body = packetGroupBody(change.values, true);
                for (const char *key : {"name", "gender", "useTimeLimit"})
                    record.insert(QLatin1String(key), body.value(QLatin1String(key)));
                // A body without `data` stores null here, so the group's previous data does not
                // linger. QJsonValue() is null rather than undefined; inserting an undefined value
                // would remove the key instead.
                record.insert(QStringLiteral("data"), body.contains(QStringLiteral("data"))
                                                          ? body.value(QStringLiteral("data"))
                                                          : QJsonValue());
                // The update's reply is not read here, so the time comes from this machine's clock
                // and stands until a later load brings the server's record.
                record.insert(QStringLiteral("updatedAt"),
                              QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
            }
            break;
        case Kind::remove:
            // Drops every record with the id; if there is none, the list stays as it is.
            records.removeIf(withId);
            break;
        case Kind::action:
            // The groups' cards have no further action.
            return recordlist::AfterChange::reload;
        }
        return recordlist::AfterChange::applied;
    };

    // The form sends the group body built from what it holds.
    auto api = std::make_shared<PacketGroupApi>();
    // Each closure holds its own copy of the shared pointer, so the API object lives as long as
    // any of them does. A capture by reference would dangle once this function returns.
    d.calls.list = [api] { return api->getPacketGroupList(); };
    // The second argument of packetGroupBody() tells the two requests apart: false for a new
    // group, true for an update, both in the call below and in afterChange.
    d.calls.create = [api](QJsonObject values) {
        return api->createPacketGroup(packetGroupBody(values, false));
    };
    d.calls.update = [api](QString id, QJsonObject values) {
        return api->updatePacketGroup(std::move(id), packetGroupBody(values, true));
    };
    d.calls.remove = [api](QString id) { return api->deletePacketGroup(std::move(id)); };
    return d;
}

// The page comes back without a parent, so the caller has to place it or delete it. start()
// follows the composing, as a page started earlier would run without its search, figures and
// loading panel in place.
QWidget *createPaketGruplariPage()
{
    auto *page = new recordlist::RecordListPage(paketGruplariDescriptor());
    page->setObjectName(QStringLiteral("paketGruplariPage"));
    composePaketGruplariPage(*page);
    page->start();
    return page;
}

} // namespace abonelik
