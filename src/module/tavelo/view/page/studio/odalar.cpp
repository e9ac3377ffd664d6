// The rooms page: the rooms of the branch chosen over the cards, counted by kind, on the
// record-list kit. A room is added to the chosen branch; editing may move it to another
// branch, after which it leaves the list.

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/model/server_record.h"
#include "module/branch/public/branch_state.h"
#include "module/tavelo/api/tavelo_api.h"
#include "module/tavelo/model/seans_rules.h"
#include "module/tavelo/public/studio_lists.h"
#include "module/tavelo/tavelo_constants.h"
#include "module/tavelo/view/widget/tavelo_colours.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "widget/branch/branch_notifier.h"
#include "widget/display/count_panel.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavelo {

using core::Lang;
using recordlist::RecordListPage;

namespace {

// These three keys tie the form, the readers and the server calls together: the form fields are
// declared under them, and create and update read the submitted values by the same names. A key
// changed in only one place would come back as an empty string or false, without an error.
const QString kName = QStringLiteral("studioName");
const QString kBranch = QStringLiteral("branchId");
const QString kSingle = QStringLiteral("onlySingleSeans");

// Asks for the app's list on each call and keeps no copy, so the form's choices and the card
// subtitles follow the list as it is at that moment. Without a notifier the result is simply
// empty.
QList<core::ServerRecord> branches()
{
    const widget::BranchNotifier *state = branch::branchNotifier();
    return state ? state->tesisler() : QList<core::ServerRecord>();
}

// The branches the rooms are kept by, as the page's scopes: the app's branch list, loaded first
// where it is not yet. A list that cannot be loaded offers no branch (told in the log; the page
// asks for a branch).
QCoro::Task<core::RestResult> branchScopes()
{
    widget::BranchNotifier *state = branch::branchNotifier();
    // Only an empty list is loaded. A reload triggered by a change of a filled list therefore goes
    // straight to building the scopes and sends no request from here.
    if (state && state->tesisler().isEmpty()) {
        try {
            co_await state->loadBranches();
        } catch (const std::exception &error) {
            // The exception stops here, so the coroutine still completes with a usable result and
            // its caller sees no throw.
            qWarning("Şubeler yükleme hatası: %s", error.what());
        }
    }
    // The result is ok even after a failed load, so the page gets zero scopes and not an error.
    // The list is read again through branches() after the await, because the load may have filled
    // it meanwhile.
    core::RestResult scopes = core::RestResult::ok();
    for (const recordlist::Choice &choice : odaSubeSecenekleri(branches()))
        scopes.results.append(QJsonObject{{QStringLiteral("objectId"), choice.value},
                                          {QStringLiteral("name"), choice.label}});
    co_return scopes;
}

// The branch chosen on the page; empty while none is.
QString chosenBranch(const recordlist::RecordListNotifier &notifier)
{
    // An empty string stands for "no branch" throughout this page. That works because
    // odaSubeSecenekleri leaves out branches without an id, so no scope built from it can have an
    // empty one.
    return notifier.scope() ? recordlist::idOf(*notifier.scope()) : QString();
}

// The branch choice over the cards: a title, a line and the drop-down with its empty entry.
class OdaSubeSecici final : public QFrame
{
public:
    // The callback receives the chosen branch's id, or an empty string when the blank entry is
    // picked. Turning that id into a scope is left to the page.
    OdaSubeSecici(std::function<void(QString)> onChoice, QWidget *parent)
        : QFrame(parent)
        , m_onChoice(std::move(onChoice))
    {
        setObjectName(QStringLiteral("odaSubeSecici"));
        const widget::SchemeColors colors = widget::style::scheme();
        QColor border = colors.onSurfaceVariant;
        border.setAlphaF(0.3);
        // The selector names the object set above, and the two must stay equal. QLabel is itself a
        // QFrame, so a bare QFrame rule would draw the background and border around both labels
        // too.
        setStyleSheet(QStringLiteral("QFrame#odaSubeSecici{background:%1;border:1px solid %2;"
                                     "border-radius:12px;}")
                          .arg(widget::cssColor(colors.surface), widget::cssColor(border)));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(16, 12, 16, 12);
        column->setSpacing(6);
        auto *title = widget::textLabel(Lang::txt(QStringLiteral("oda_sube_secimi")), 15, true,
                                        colors.onSurface, this);
        auto *line = widget::textLabel(Lang::txt(QStringLiteral("oda_islemleri_icin_sube_secin")),
                                       12, false, colors.onSurfaceVariant, this);
        line->setWordWrap(true);
        line->setAlignment(widget::lineStart());
        column->addWidget(title, 0, widget::lineStart());
        column->addWidget(line);
        m_dropDown = new widget::SDropDown(
            {},
            [this](std::optional<widget::SDropDownModel> entry) {
                // The blank entry arrives as an empty optional and becomes the empty id here.
                m_onChoice(entry ? entry->objectId : QString());
            },
            {}, {.bosEkle = true, .emptyLabel = Lang::txt(QStringLiteral("sube_secin"))}, this);
        m_dropDown->setObjectName(QStringLiteral("odaSubeSecimi"));
        column->addWidget(m_dropDown);
    }

    //! The page's scopes (the branches) with `chosen` chosen.
    void show(const QList<QJsonObject> &scopes, const QString &chosen)
    {
        QList<widget::SDropDownModel> entries;
        for (const QJsonObject &scope : scopes)
            entries.append(
                {recordlist::idOf(scope), scope.value(QLatin1String("name")).toString()});
        // An invalid QVariant, not an empty string, tells the drop-down that nothing is chosen.
        m_dropDown->rebuild(entries, chosen.isEmpty() ? QVariant() : QVariant(chosen));
    }

private:
    std::function<void(QString)> m_onChoice;
    widget::SDropDown *m_dropDown = nullptr;
};

// The add button over the three counts: every room, single-session ones and the others; the
// total takes a row of its own on a narrow page.
widget::CountPanel *odaIstatistik(QWidget *parent)
{
    // The order of the entries is a contract with setCounts() in composeOdalarPage, which passes
    // total, single-session and other rooms by position. Moving an entry here without moving its
    // number there would put counts under the wrong label.
    auto *panel =
        new widget::CountPanel(QStringLiteral("odaIstatistik"),
                               {{QStringLiteral("meeting_room"), widget::style::scheme().primary,
                                 QStringLiteral("toplam_oda"), QStringLiteral("odaToplam")},
                                {QStringLiteral("person"), colour::blue,
                                 QStringLiteral("tek_seans"), QStringLiteral("odaTekSeans")},
                                {QStringLiteral("groups"), colour::green,
                                 QStringLiteral("coklu_seans"), QStringLiteral("odaCokluSeans")}},
                               QStringLiteral("yeni_oda_ekle"), {.narrowBelow = 520}, parent);
    panel->addButton()->setObjectName(QStringLiteral("odaEkleButonu"));
    return panel;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Readers

bool tekSeansli(const QJsonObject &oda)
{
    // The counts, the badge, the accent and the form's checkbox all decide through this one
    // reader, so a card cannot show a different kind from the one it is counted as.
    return flagOn(oda, kSingle);
}

OdaSayilari odaSayilari(const QList<QJsonObject> &odalar)
{
    OdaSayilari sayilar;
    sayilar.toplam = int(odalar.size());
    for (const QJsonObject &oda : odalar)
        sayilar.tekSeans += tekSeansli(oda) ? 1 : 0;
    // The second kind is what remains of the total, so the two always add up to it: 5 rooms with 2
    // single-session ones give 5, 2 and 3. A room without the flag set lands here.
    sayilar.cokluSeans = sayilar.toplam - sayilar.tekSeans;
    return sayilar;
}

// Falls back to the translated "unknown" text in three cases: an empty id, an id that is not in
// the list, and a branch found but without a name. The result is thus fit to show as it is.
QString subeAdi(const QString &id, const QList<core::ServerRecord> &branches)
{
    const QString unknown = Lang::txt(QStringLiteral("bilinmeyen_sube"));
    // Leaving early keeps an empty id from matching a branch record that has no id itself.
    if (id.isEmpty())
        return unknown;
    for (const core::ServerRecord &branch : branches) {
        if (branch.objectId() == id) {
            const QString name = branch.get(QStringLiteral("branchName")).toString();
            return name.isEmpty() ? unknown : name;
        }
    }
    return unknown;
}

QString odaSubeAdi(const QJsonObject &oda, const QList<core::ServerRecord> &branches)
{
    // A name sent along with the room wins over the lookup, so the card can show it even while the
    // branch list is empty. The lookup by branch id serves only rooms that came without one.
    const QString sent = oda.value(QStringLiteral("subeadi")).toString();
    return sent.isEmpty() ? subeAdi(oda.value(kBranch).toString(), branches) : sent;
}

QList<recordlist::Choice> odaSubeSecenekleri(const QList<core::ServerRecord> &branches)
{
    QList<recordlist::Choice> choices;
    for (const core::ServerRecord &branch : branches) {
        // A branch without an id could not be told apart from the blank choice, so it is not
        // offered. One without a name stays choosable under a placeholder.
        if (branch.objectId().isEmpty())
            continue;
        const QString name = branch.get(QStringLiteral("branchName")).toString();
        choices.append(
            {branch.objectId(), name.isEmpty() ? QStringLiteral("Unknown Branch") : name});
    }
    return choices;
}

// ---------------------------------------------------------------------------------------------
// The page

recordlist::Descriptor odalarDescriptor()
{
    using recordlist::Field;
    recordlist::Descriptor d;
    d.topic = QStringLiteral("oda");
    d.logName = QStringLiteral("tavelo.odalar");
    d.module = QString(kModuleName);
    d.permission = QString(perm::odaGuncelle);

    Field name = recordlist::requiredText(kName, QStringLiteral("oda_adi_giriniz"),
                                          QStringLiteral("oda_adi_bos_olamaz"));
    name.captionKey = QStringLiteral("oda_adi");
    // The choices are a function and not a fixed list, so they are built from the branches known
    // when the form asks, not from those known when the descriptor was made.
    Field branch{.key = kBranch,
                 .type = Field::Type::choice,
                 .hintKey = QStringLiteral("sube_secin"),
                 .required = true,
                 .refusalKey = QStringLiteral("once_sube_secin"),
                 .choices = [](const std::optional<QJsonObject> &) {
                     return odaSubeSecenekleri(branches());
                 }};
    Field single = recordlist::checkbox(kSingle, QStringLiteral("ayni_anda_tek_seans"));
    single.captionKey = QStringLiteral("oda_tek_seans_aciklama");
    // The form reads the flag as text: "1" for ticked, an empty string for unticked.
    single.read = [](const QJsonObject &oda) {
        return tekSeansli(oda) ? QStringLiteral("1") : QString();
    };
    d.fields = {name, branch, single};

    // The call lambdas below hold this pointer by value, so the API object lives as long as any of
    // them does, well after this function has returned.
    auto api = std::make_shared<TaveloApi>();
    // The rooms are shown one branch at a time: the branches are the page's scopes.
    d.calls.scopes = [] { return branchScopes(); };
    d.calls.listIn = [api](QString branch) { return api->getOdalar(std::move(branch)); };
    d.calls.create = [api](QJsonObject values) {
        return api->odaEkle(values.value(kName).toString(), values.value(kBranch).toString(),
                            values.value(kSingle).toBool());
    };
    // The same three values go out as for a new room, whether or not they were changed. The branch
    // id is among them, which is how a room changes branch.
    d.calls.update = [api](QString id, QJsonObject values) {
        return api->odaGuncelle(id, values.value(kName).toString(),
                                values.value(kBranch).toString(), values.value(kSingle).toBool());
    };

    d.addKey = QStringLiteral("yeni_oda_ekle");
    d.form.editTitleKey = QStringLiteral("oda_duzenle");
    d.form.saveKey = QStringLiteral("ekle");
    d.form.updateKey = QStringLiteral("guncelle");
    d.form.framed = true;
    d.form.refusal = recordlist::FormRefusal::noticeAndForm;
    d.emptyKey = QStringLiteral("oda_bulunamadi");
    d.icon = d.emptyIcon = QStringLiteral("meeting_room");
    d.notices = {.added = QStringLiteral("oda_basariyla_eklendi"),
                 .updated = QStringLiteral("oda_basariyla_guncellendi"),
                 .addFailed = QStringLiteral("oda_eklenirken_hata"),
                 .updateFailed = QStringLiteral("oda_guncellenirken_hata"),
                 .loadFailed = QStringLiteral("odalar_yuklenirken_hata")};
    // An added room is told as added and its form closes once the server took it; a reload
    // that fails after it tells its own failure and keeps the rooms shown.
    d.source.closeBeforeReload = true;
    d.source.keepRecordsOnFailedLoad = true;
    d.sort = recordlist::asServed;

    recordlist::CardLook card = recordlist::CardLook::outlined();
    const auto subtitleOf = [](const QJsonObject &oda) { return odaSubeAdi(oda, branches()); };
    const auto badgeOf = [](const QJsonObject &oda) {
        return Lang::txt(tekSeansli(oda) ? QStringLiteral("tek_seans")
                                         : QStringLiteral("coklu_seans"));
    };
    const auto accentOf = [](const QJsonObject &oda) {
        return tekSeansli(oda)
                   ? recordlist::CardAccent{.icon = QStringLiteral("person"), .color = colour::blue}
                   : recordlist::CardAccent{.icon = QStringLiteral("groups"),
                                            .color = colour::green};
    };
    // The three helpers are captured by value because they are locals of this function, while
    // readCard is called later, whenever a card is read.
    d.readCard = [subtitleOf, accentOf, badgeOf](const QJsonObject &record) {
        return recordlist::CardContent{
            .subtitle = subtitleOf(record), .accent = accentOf(record), .badge = badgeOf(record)};
    };
    d.cards = recordlist::RecordCardDelegate::with(std::move(card));
    return d;
}

void composeOdalarPage(RecordListPage &page)
{
    auto *above = new recordlist::PanelHeader();
    widget::CountPanel *stats = odaIstatistik(&page);
    // Brings the panel and the empty text in line with the notifier's present scope and records.
    // It only reads state and sets widgets, so it can run after any change, and the connections
    // below each keep their own copy.
    auto refresh = [&page, stats] {
        const bool chosen = !chosenBranch(page.notifier()).isEmpty();
        // The add button sits inside this panel, so it disappears with the counts while no branch
        // is chosen.
        stats->setVisible(chosen);
        const OdaSayilari sayilar = odaSayilari(page.notifier().records());
        stats->setCounts({sayilar.toplam, sayilar.tekSeans, sayilar.cokluSeans});
        // While no branch is chosen the empty panel asks for one.
        if (!chosen && page.emptyPanel()) {
            page.emptyPanel()->text()->setText(Lang::txt(QStringLiteral("lutfen_sube_secin")));
            if (QLabel *note = page.emptyPanel()->note())
                note->setText(Lang::txt(QStringLiteral("oda_islemleri_icin_sube_secin_aciklama")));
        }
    };
    auto *secici = new OdaSubeSecici(
        [&page, refresh](QString branch) {
            const QList<QJsonObject> &scopes = page.notifier().scopes();
            // Translates the id into a position among the scopes. With branches a, b and c,
            // choosing b gives 1; the blank entry matches none and leaves -1, which stands for no
            // scope.
            int index = -1;
            for (int i = 0; i < scopes.size(); ++i) {
                if (recordlist::idOf(scopes.at(i)) == branch)
                    index = i;
            }
            // A QCoro task starts running as soon as it is called, so selectScope() has got as far
            // as its first suspension before refresh() reads the notifier. Refreshing first would
            // still show the previous branch's state.
            QCoro::Task<> choosing = page.notifier().selectScope(index);
            refresh();
            core::fireAndForget(std::move(choosing), "tavelo.odalar: branch change");
        },
        &page);
    above->addPanel(secici);
    above->addPanel(stats);
    page.addAbove(above);
    QObject::connect(stats->addButton(), &QAbstractButton::clicked, &page,
                     [&page] { page.requestAdd(); });
    page.setAddButton(stats->addButton());
    page.setEmptyPanel(
        recordlist::EmptyPanel::Options{.look = recordlist::EmptyPanel::Look::framedTop,
                                        .noteKey = QStringLiteral("secilen_subede_oda_yok")});
    page.setLoadingPanel(
        widget::loadingPanel(Lang::txt(QStringLiteral("odalar_yukleniyor")), &page), true);
    // The counts are taken from the notifier's records, so they are redone on each change it
    // reports. With the panel as context, the connection ends when the panel is destroyed.
    QObject::connect(&page.notifier(), &core::ChangeNotifier::changed, stats, refresh);
    // The branches arrive with the first load and again whenever the app's list changes; the
    // chosen one stays while it is offered, else the first is chosen.
    QObject::connect(&page.notifier(), &recordlist::RecordListNotifier::scopesChanged, secici,
                     [&page, secici, refresh] {
                         // The drop-down is rebuilt from the notifier's own scopes and choice, so
                         // the positions looked up in the choice callback refer to the list the
                         // user sees.
                         secici->show(page.notifier().scopes(), chosenBranch(page.notifier()));
                         refresh();
                     });
    if (widget::BranchNotifier *state = branch::branchNotifier())
        QObject::connect(state, &core::ChangeNotifier::changed, secici, [&page] {
            core::fireAndForget(page.notifier().reloadScopes(), "tavelo.odalar: branches");
        });

    // A room is added to the chosen branch: none chosen, none added.
    page.setAddHandler([&page] {
        const QString branch = chosenBranch(page.notifier());
        // Checked again here although the button is hidden without a branch, since this handler
        // serves any add request made through the page. It tells the user and opens no form.
        if (branch.isEmpty()) {
            page.notifier().tell(Lang::txt(QStringLiteral("once_sube_secin")), true);
            return;
        }
        // The empty optional marks a new room, and the second argument presets its branch. The
        // form needs that preset because its branch field is required and gets hidden when the
        // form opens.
        core::fireAndForget(page.showForm(std::nullopt, QJsonObject{{kBranch, branch}}),
                            "tavelo.odalar: add form");
    });
    QObject::connect(
        &page, &RecordListPage::formOpened, &page,
        [&page](recordlist::RecordFormDialog *form, const std::optional<QJsonObject> &oda) {
            if (!oda) {
                form->setLead(Lang::txt(QStringLiteral("secili_sube")) + QStringLiteral(": ") +
                              subeAdi(chosenBranch(page.notifier()), branches()));
                // Hidden, not removed: the field still carries the preset branch that the create
                // call reads. When editing, the function has not returned early for a new room, so
                // the drop-down stays visible and the branch can be changed.
                if (widget::SDropDown *choice = form->dropDown(kBranch))
                    choice->setVisible(false);
                return;
            }
            const QString name = oda->value(kName).toString();
            form->setLead(Lang::txt(QStringLiteral("duzenlenen_oda")) + QStringLiteral(": ") +
                          (name.isEmpty() ? Lang::txt(QStringLiteral("bilinmeyen_oda")) : name));
        });
    // No signal has reached the connections yet, so this first call sets the starting state:
    // without a branch, the panel is hidden and the empty text asks for one.
    refresh();
}

QWidget *createOdalarPage()
{
    return recordlist::startedPage(odalarDescriptor(), composeOdalarPage,
                                   QStringLiteral("odalarPage"));
}

} // namespace tavelo
