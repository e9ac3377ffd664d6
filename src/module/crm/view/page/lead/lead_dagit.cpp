/*
 * Shares a branch's pool of customers out among its representatives, turning them into leads with
 * one request after another. The page state lives in members, and rebuild() redraws the whole body
 * from it after nearly all changes. query() must fill the representatives, the pool, the counts
 * and the zero quotas before equalSplit() or distribute() has anything to work on. The quota
 * fields and category drop-downs write their values back into that state, and distribute() reads
 * it once, copies it and works from the copies. m_loading and m_running together decide which
 * boxes are shown, and after a run the pools are queried again.
 */
#include "module/crm/view/page/lead/lead_dagit.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/crm/model/crm_home_rules.h"
#include "module/crm/view/page/lead/lead_widgets.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "template/icon/material_icon.h"
#include "widget/branch/branch_notifier.h"
#include "widget/display/busy_bar.h"
#include "widget/display/display_components.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/layout/flow_layout.h"
#include "widget/layout/rebuild.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

namespace crm {

namespace {

using core::Lang;

// One seed for the whole process, shared by all pages of this type. Returning a reference lets
// setShuffleSeed() write it and distribute() read it.
std::optional<quint32> &ldSeed()
{
    static std::optional<quint32> seed;
    return seed;
}

// A segment that matches neither name falls through to green, so the third segment needs no test
// of its own.
QColor ldSegmentColor(const QString &segment)
{
    if (segment == u"pasif")
        return QColor(0xFB8C00);
    if (segment == u"azalan")
        return QColor(0xE53935);
    return QColor(0x43A047);
}

QString ldUserId(const core::ServerRecord &representative)
{
    return representative.get(QStringLiteral("userId")).toString();
}

// The sheet selects by object name, so the border stays on the frame and is not drawn around the
// labels inside it. The box has no parent yet; the layout it is added to gives it one.
QFrame *ldBox()
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("leadDagitBox"));
    const widget::SchemeColors colors = widget::style::scheme();
    // The border colour is written with HexArgb because the plain name() form drops the alpha,
    // which would turn the 30 % outline into a solid one.
    box->setStyleSheet(
        QStringLiteral("#leadDagitBox { background: %1; border: 1px solid %2; "
                       "border-radius: 10px; }")
            .arg(colors.surface.name(),
                 widget::style::withOpacity(colors.outline, 0.3).name(QColor::HexArgb)));
    return box;
}

QPushButton *ldButton(const QString &text, const QString &name, const QColor &color)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: %1; border: none; "
                       "border-radius: 8px; padding: 8px 18px; font-weight: 700; }")
            .arg(color.name()));
    return button;
}

} // namespace

// The seed stays in force for later runs until it is set to nullopt. Each run starts a new
// generator from it, so the same seed with the same pool in the same order gives the same shuffle.
void LeadDagit::setShuffleSeed(std::optional<quint32> seed)
{
    ldSeed() = seed;
}

// With no branch notifier the page starts with an empty branch list instead of reading through a
// null pointer.
LeadDagit::LeadDagit(QWidget *parent)
    : LeadDagit(branch::branchNotifier() ? branch::branchNotifier()->tesisler()
                                         : QList<core::ServerRecord>(),
                parent)
{}

LeadDagit::LeadDagit(QList<core::ServerRecord> branches, QWidget *parent)
    : QWidget(parent)
    , m_branches(std::move(branches))
{
    setObjectName(QStringLiteral("leadDagit"));
    // A single branch is chosen at once, as there is nothing to pick. Its pools are still not
    // loaded until query() runs. The member is read here, not the parameter, which has already
    // been moved from.
    if (m_branches.size() == 1)
        m_branch = m_branches.first();
    // Both inputs are created once, without a parent. The rebuild() at the end of the constructor
    // adopts them, so it must come after they and m_content exist.
    m_days = new QLineEdit(QStringLiteral("365"));
    m_days->setObjectName(QStringLiteral("leadDagitGun"));
    m_passiveDays = new QLineEdit;
    m_passiveDays->setObjectName(QStringLiteral("leadDagitPasifGun"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *inner = new QWidget;
    m_content = new QVBoxLayout(inner);
    m_content->setContentsMargins(12, 12, 12, 12);
    m_content->setSpacing(12);
    scroll->setWidget(inner);
    outer->addWidget(scroll);
    rebuild();
}

LeadDagit::~LeadDagit()
{
    // A run still going stops with the page: no customer is taken once it is gone.
    m_running = false;
}

// Sums only the names in kSegments. With counts of 3, 2 and 4 the total is 9; a segment without an
// entry adds 0.
int LeadDagit::poolTotal() const
{
    int total = 0;
    for (const QString &segment : kSegments)
        total += m_counts.value(segment);
    return total;
}

void LeadDagit::selectBranch(std::optional<core::ServerRecord> branch)
{
    // Loads nothing: the pools come with "sorgula".
    m_branch = std::move(branch);
    rebuild();
}

// All quota fields share one object name, so the user and the segment are told apart by the
// dynamic properties set in buildRepresentativeCard(). The result is null before the first body
// exists and for a segment whose pool is empty, since such a segment gets no field.
QLineEdit *LeadDagit::quotaInput(const QString &userId, const QString &segment) const
{
    if (!m_body)
        return nullptr;
    for (QLineEdit *input : m_body->findChildren<QLineEdit *>(QStringLiteral("leadDagitKota"))) {
        if (input->property("userId").toString() == userId &&
            input->property("segment").toString() == segment)
            return input;
    }
    return nullptr;
}

void LeadDagit::setSegmentCategory(const QString &segment,
                                   std::optional<core::ServerRecord> category)
{
    // Clearing removes the key instead of storing an empty record, because distribute() takes the
    // mere presence of the key to mean that a category was chosen.
    if (category)
        m_segmentCategories.insert(segment, *category);
    else
        m_segmentCategories.remove(segment);
    rebuild();
}

// value() yields an empty text for an unknown user or segment and adds no entry to the hash, so
// asking for a quota never changes the state. The typed text is turned into a number only here.
int LeadDagit::quota(const QString &userId, const QString &segment) const
{
    return quotaOf(m_quotas.value(userId).value(segment));
}

// Drops what a query delivered together with what the user based on it: the typed quotas and the
// chosen categories. The branch and the two day inputs are kept, as they are the terms of the next
// query.
void LeadDagit::clearPools()
{
    m_representatives.clear();
    m_quotas.clear();
    m_categories.clear();
    m_pool.clear();
    m_segmentCategories.clear();
    m_counts.clear();
}

// Without a branch nothing changes, and the old pools stay on screen. With a branch the pools are
// emptied before anything else, so both an empty day count and a refused request leave an empty
// page, not figures from an earlier query.
QCoro::Task<> LeadDagit::query()
{
    if (!m_branch)
        co_return;
    clearPools();
    const QString days = m_days->text().trimmed();
    if (days.isEmpty()) {
        m_loading = false;
        rebuild();
        co_return;
    }
    m_loading = true;
    rebuild();
    // The page can be closed while the request is out. The guarded pointer tells that afterwards,
    // and the request works on its own copies of the api pointer and the texts, not on members.
    const QPointer<LeadDagit> self(this);
    const std::shared_ptr<LeadApi> api = m_api;
    const QString branchId = m_branch->objectId();
    const QString passive = m_passiveDays->text().trimmed();
    // A refusal is said as the server words it; the busy mark ends with the rebuild below.
    QCoro::Task<std::optional<core::RestResult>> asking = core::awaitedSave(
        this,
        {.set =
             [self](bool on) {
                 if (self && on)
                     self->m_loading = true;
             }},
        [api, branchId, days, passive] { return api->leadDagitHazirlik(branchId, days, passive); });
    const std::optional<core::RestResult> prepared = co_await std::move(asking);
    if (!self)
        co_return;
    // No value means the request did not succeed; the pools then stay as clearPools() left them
    // and only the busy mark is taken away.
    if (prepared) {
        const QJsonObject result = prepared->result.toObject();
        m_representatives = recordsOf(result.value(QStringLiteral("temsilciler")));
        m_categories = recordsOf(result.value(QStringLiteral("categories")));
        m_pool = core::resultObjects(result.value(QStringLiteral("havuz")).toArray());
        // Entries of an unknown segment stay in m_pool but are not counted. distribute() applies
        // the same filter when it builds its piles, so the counts and the piles agree. Two "pasif"
        // entries, one "azalan" and one of an unknown type give counts of 2 and 1.
        for (const QJsonObject &entry : m_pool) {
            const QString segment = entry.value(QStringLiteral("segmentTipi")).toString();
            if (kSegments.contains(segment))
                ++m_counts[segment];
        }
        // Every representative gets a "0" for each segment here. equalSplit() walks m_quotas and
        // not the representatives, so anyone without an entry would be passed over.
        for (const core::ServerRecord &representative : m_representatives) {
            QHash<QString, QString> &quotas = m_quotas[ldUserId(representative)];
            for (const QString &segment : kSegments)
                quotas.insert(segment, QStringLiteral("0"));
        }
    }
    m_loading = false;
    rebuild();
    // Comes after rebuild(), which hides the input and moves it to another parent; focus set
    // earlier would be lost.
    if (m_days)
        m_days->setFocus();
}

// Overwrites whatever was typed with the same share for everyone, worked out per segment from its
// count. The early return keeps a head count of zero away from equalShare().
void LeadDagit::equalSplit()
{
    const int n = int(m_representatives.size());
    if (n == 0)
        return;
    for (auto it = m_quotas.begin(); it != m_quotas.end(); ++it) {
        for (const QString &segment : kSegments)
            it.value().insert(segment, QString::number(equalShare(m_counts.value(segment), n)));
    }
    rebuild();
}

// Only lowers the flag. The request already sent is still awaited and counted; the loop in
// distribute() sees the flag before it takes the next customer, then shows the summary and queries
// again. Until then m_loading is still set, so the body shows the plain busy bar.
void LeadDagit::stop()
{
    m_running = false;
    rebuild();
}

// Checks the plan, copies it, shuffles the customers and then sends the leads strictly one after
// another, so that the progress text and stop() work between two customers. Page members may be
// touched after a co_await only once self has been checked.
QCoro::Task<> LeadDagit::distribute()
{
    QHash<QString, SegmentPlan> plans;
    // Gathers the pool size, the category choice and the quotas of each segment, so that
    // distributionRefusal() can judge the whole plan before any lead is sent.
    for (const QString &segment : kSegments) {
        SegmentPlan plan;
        plan.poolCount = m_counts.value(segment);
        plan.categoryChosen = m_segmentCategories.contains(segment);
        for (const core::ServerRecord &representative : m_representatives)
            plan.quotas.append(quota(ldUserId(representative), segment));
        plans.insert(segment, plan);
    }
    if (const std::optional<QString> refusal = distributionRefusal(plans)) {
        core::MessageDialog::show(*refusal);
        co_return;
    }
    if (!m_branch)
        co_return;
    // The run's own copies: a query or a choice made meanwhile cannot change it.
    const QString branchId = m_branch->objectId();
    const QList<core::ServerRecord> representatives = m_representatives;
    const QHash<QString, core::ServerRecord> categories = m_segmentCategories;
    QHash<QString, QHash<QString, int>> quotas;
    // The sum of all quotas is the base for the number still to do. Quotas of 3 and 2 for one
    // representative and 1 for another give 6; after two successes and one error the progress gets
    // 6 - 2 - 1 = 3.
    int runTotal = 0;
    for (const core::ServerRecord &representative : representatives) {
        for (const QString &segment : kSegments) {
            const int q = quota(ldUserId(representative), segment);
            quotas[ldUserId(representative)][segment] = q;
            runTotal += q;
        }
    }
    QHash<QString, QList<QJsonObject>> piles;
    for (const QJsonObject &entry : m_pool) {
        const QString segment = entry.value(QStringLiteral("segmentTipi")).toString();
        if (kSegments.contains(segment))
            piles[segment].append(entry);
    }
    // One generator serves all segments in the order of kSegments, so with a fixed seed that order
    // is part of the result. Without a seed, the start value is drawn from the global generator.
    QRandomGenerator random = ldSeed() ? QRandomGenerator(*ldSeed())
                                       : QRandomGenerator(QRandomGenerator::global()->generate());
    for (const QString &segment : kSegments)
        std::shuffle(piles[segment].begin(), piles[segment].end(), random);

    // Both flags are needed: m_running makes rebuild() show the progress box with its stop button,
    // where m_loading alone would show just a busy bar.
    m_loading = true;
    m_running = true;
    m_progress = Lang::txt(QStringLiteral("dagit_baslatiliyor"));
    rebuild();
    const QPointer<LeadDagit> self(this);
    const std::shared_ptr<LeadApi> api = m_api;
    int successes = 0;
    int errors = 0;
    QStringList errorList;
    // Holds only customers whose lead was accepted. One whose request was refused is not in it, so
    // a second entry for that customer in the pool is tried again.
    QSet<QString> served;
    for (const core::ServerRecord &representative : representatives) {
        const QString ownerId = ldUserId(representative);
        const QString ownerName = representative.get(QStringLiteral("nameSurname")).toString();
        for (const QString &segment : kSegments) {
            QList<QJsonObject> &pile = piles[segment];
            int q = quotas.value(ownerId).value(segment);
            if (q <= 0 || pile.isEmpty())
                continue;
            // The quota is capped at what is left in the pile, so takeFirst() never meets an empty
            // list. A quota of 5 with 3 customers left becomes 3.
            q = std::min(q, int(pile.size()));
            // self is tested before m_running because the flag belongs to the page and must not be
            // read once that is gone. After a stop the outer loops still go round, but take
            // nobody.
            for (int k = 1; k <= q && self && m_running; ++k) {
                const QJsonObject customer = pile.takeFirst();
                const QString customerId = customer.value(QStringLiteral("objectId")).toString();
                // The fallback text stands in only for a missing key; a name that is present but
                // empty is left empty.
                const QString name = customer.contains(QStringLiteral("nameSurname"))
                                         ? customer.value(QStringLiteral("nameSurname")).toString()
                                         : core::Lang::txt(QStringLiteral("isimsiz"));
                // A repeated customer uses up a turn: k moves on and no replacement is drawn. With
                // a quota of 3 and one repeat, the representative gets at most 2 leads and the run
                // counts one error.
                if (served.contains(customerId)) {
                    ++errors;
                    errorList.append(name + Lang::txt(QStringLiteral("dagit_tekrar_musteri")));
                    continue;
                }
                m_progress = distributionProgress(ownerName, name, segment, k, q, successes, errors,
                                                  runTotal - successes - errors);
                rebuild();
                LeadApi::NewLead lead;
                lead.branchId = branchId;
                lead.categoryId = categories.value(segment).objectId();
                lead.ownerId = ownerId;
                lead.userId = customerId;
                // A refused lead goes into the run's summary, not a dialog of its own; the run
                // holds the busy mark.
                QCoro::Task<std::optional<core::RestResult>> adding = core::awaitedSave(
                    this, {}, [api, lead] { return api->addLead(lead); },
                    core::SaveFailure{.show = [&errorList, name](const QString &reason) {
                        errorList.append(name + QStringLiteral(": ") + reason);
                    }});
                const std::optional<core::RestResult> added = co_await std::move(adding);
                if (!self)
                    co_return;
                if (added) {
                    ++successes;
                    served.insert(customerId);
                } else {
                    ++errors;
                }
            }
        }
    }
    if (!self)
        co_return;
    // Reached by completed and by stopped runs alike, so a stopped run also reports what it has
    // done so far.
    const DistributionSummary summary = distributionSummary(successes, errors, errorList);
    m_lastSummary = summary.text;
    core::MessageDialog::show(summary.text, summary.success ? core::MessageDialogType::success
                                                            : core::MessageDialogType::error);
    // The flags are cleared before the query; with m_running still set, its redraw would show the
    // progress box instead of the busy bar.
    m_running = false;
    m_loading = false;
    m_progress.clear();
    auto fresh = query();
    co_await std::move(fresh);
    if (!self)
        co_return;
    // query() returns without redrawing when no branch is chosen, which can happen as the branch
    // drop-down stays usable during a run. This last rebuild() takes the progress box away in that
    // case too.
    m_loading = false;
    m_running = false;
    m_progress.clear();
    rebuild();
}

// Replaces the whole body. A load outside a run shows only the busy bar, a run shows the query box
// and its progress, and otherwise the pool and the cards appear once a branch is chosen.
// stateChanged() comes last, so listeners find the new widgets in place.
void LeadDagit::rebuild()
{
    // The query inputs outlive the boxes that show them.
    for (QLineEdit *input : {m_days, m_passiveDays}) {
        // Must happen before the old body is retired: as its children, the inputs would be
        // destroyed with it and m_days and m_passiveDays would dangle.
        input->hide();
        input->setParent(this);
    }
    if (m_body) {
        m_content->removeWidget(m_body);
        widget::retireWidget(m_body);
    }
    m_body = new QWidget;
    auto *layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    if (m_loading && !m_running) {
        layout->addWidget(widget::busyBar(QStringLiteral("leadDagitBusy"), nullptr, kLeadBusy));
        layout->addStretch(1);
    } else {
        layout->addWidget(buildQueryBox());
        if (m_running)
            layout->addWidget(buildRunningBox());
        if (m_branch && !m_running) {
            QWidget *pool = buildPoolBox();
            // The property marks the pool box so that the quota fields can find it in this layout
            // and swap it alone.
            pool->setProperty("poolBox", true);
            layout->addWidget(pool);
            auto *cards = new QWidget;
            auto *flow = new widget::FlowLayout(cards, 12, 12);
            flow->setContentsMargins(0, 0, 0, 0);
            for (const core::ServerRecord &representative : m_representatives)
                flow->addWidget(buildRepresentativeCard(representative));
            layout->addWidget(cards);
            // Without representatives there is nobody to give customers to, so the run button is
            // left out.
            if (!m_representatives.isEmpty()) {
                QPushButton *run =
                    ldButton(Lang::txt(QStringLiteral("lead_dagit")),
                             QStringLiteral("leadDagitRun"), widget::style::scheme().primary);
                connect(run, &QPushButton::clicked, this,
                        [this] { core::fireAndForget(distribute(), "lead distribution"); });
                layout->addWidget(run, 0, Qt::AlignLeading);
            }
        }
        layout->addStretch(1);
    }
    m_content->addWidget(m_body);
    emit stateChanged();
}

QWidget *LeadDagit::buildQueryBox()
{
    QFrame *box = ldBox();
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    widget::SParseDropDown::Options options;
    options.hepsiEkle = false;
    options.selectedItem = m_branch;
    const QPointer<LeadDagit> self(this);
    auto *branches = new widget::SParseDropDown(
        m_branches, QStringLiteral("branchName"),
        [self](std::optional<core::ServerRecord> branch) {
            if (self)
                self->selectBranch(std::move(branch));
        },
        options);
    branches->setObjectName(QStringLiteral("leadDagitBranch"));
    branches->setMinimumWidth(200);
    row->addWidget(branches, 1);
    // Adding the input to the layout moves it into the new column. show() is needed because
    // rebuild() hid it explicitly, and Qt does not show such a child along with its parent.
    const auto field = [](const QString &key, QLineEdit *input) {
        auto *column = new QWidget;
        auto *v = new QVBoxLayout(column);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(new QLabel(Lang::txt(key)));
        v->addWidget(input);
        input->show();
        return column;
    };
    row->addWidget(field(QStringLiteral("kalan_paket_suresi"), m_days));
    row->addWidget(field(QStringLiteral("pasif_uzerinden_gecen_sure"), m_passiveDays));
    QPushButton *query = ldButton(Lang::txt(QStringLiteral("sorgula")),
                                  QStringLiteral("leadDagitQuery"), QColor(0x1E88E5));
    connect(query, &QPushButton::clicked, this,
            [this] { core::fireAndForget(this->query(), "lead distribution pools"); });
    row->addWidget(query, 0, Qt::AlignBottom);
    return box;
}

// Rebuilt for each customer with the current m_progress, so the label needs no update of its own.
QWidget *LeadDagit::buildRunningBox()
{
    QFrame *box = ldBox();
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(12, 12, 12, 12);
    v->addWidget(widget::busyBar(QStringLiteral("leadDagitRunning"), nullptr, kLeadBusy));
    auto *text = new QLabel(m_progress);
    text->setObjectName(QStringLiteral("leadDagitProgress"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    v->addWidget(text);
    QPushButton *stopButton = ldButton(Lang::txt(QStringLiteral("dagit_durdur")),
                                       QStringLiteral("leadDagitStop"), QColor(0xE53935));
    connect(stopButton, &QPushButton::clicked, this, [this] { stop(); });
    v->addWidget(stopButton, 0, Qt::AlignCenter);
    return box;
}

// Built by rebuild() and again on each edit of a quota. It therefore reads only the members and
// leaves the quota fields, which sit on the cards, untouched.
QWidget *LeadDagit::buildPoolBox()
{
    QFrame *box = ldBox();
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(12, 10, 12, 10);
    auto *heading = new QHBoxLayout;
    QLabel *title =
        leadText(Lang::txt(QStringLiteral("dagit_havuz_ozeti")) + QString::number(poolTotal()), 15,
                 true, widget::style::scheme().onSurface);
    title->setObjectName(QStringLiteral("leadDagitPoolTotal"));
    heading->addWidget(title, 1);
    auto *shuffle = new QPushButton;
    shuffle->setObjectName(QStringLiteral("leadDagitEqualSplit"));
    shuffle->setToolTip(Lang::txt(QStringLiteral("dagit_esit_dagit")));
    shuffle->setIcon(
        tmpl::MaterialIcon::icon(QStringLiteral("shuffle"), widget::style::scheme().primary));
    connect(shuffle, &QPushButton::clicked, this, [this] { equalSplit(); });
    heading->addWidget(shuffle);
    v->addLayout(heading);
    const QPointer<LeadDagit> self(this);
    for (const QString &segment : kSegments) {
        const int pool = m_counts.value(segment);
        if (pool <= 0)
            continue;
        // Compares the quotas of all representatives with the pool. With 10 customers, quotas of 6
        // and 7 give 13, shown in red as 3 too many; quotas of 4 and 3 give 7, with 3 left.
        int assigned = 0;
        for (const core::ServerRecord &representative : m_representatives)
            assigned += quota(ldUserId(representative), segment);
        const bool over = assigned > pool;
        const QColor color = over ? QColor(0xE53935) : ldSegmentColor(segment);
        auto *section = new QFrame;
        // The segment is part of the object name so that the border rule below selects this one
        // section.
        section->setObjectName(QStringLiteral("leadDagitSection_") + segment);
        section->setStyleSheet(
            QStringLiteral("#leadDagitSection_%1 { border: 1px solid %2; border-radius: 8px; }")
                .arg(segment, color.name()));
        auto *row = new QHBoxLayout(section);
        row->setContentsMargins(10, 8, 10, 8);
        const char *titleKey = segment == u"pasif"    ? "dagit_bolum_pasif"
                               : segment == u"azalan" ? "dagit_bolum_azalan"
                                                      : "dagit_bolum_potansiyel";
        row->addWidget(leadText(Lang::txt(QLatin1String(titleKey)), 14, true, color));
        // The figures read left to right in either direction.
        QLabel *figures = leadText(QChar(0x200E) + QString::number(assigned) +
                                       QStringLiteral(" / ") + QString::number(pool),
                                   18, true, color);
        figures->setObjectName(QStringLiteral("leadDagitAssigned"));
        row->addWidget(figures);
        QLabel *rest =
            leadText(over ? Lang::txt(QStringLiteral("dagit_fazla"),
                                      {{QStringLiteral("sayi"), QString::number(assigned - pool)}})
                          : Lang::txt(QStringLiteral("dagit_kalan"),
                                      {{QStringLiteral("sayi"), QString::number(pool - assigned)}}),
                     12, over, color);
        rest->setObjectName(QStringLiteral("leadDagitRest"));
        row->addWidget(rest, 1);
        widget::SParseDropDown::Options options;
        options.hepsiEkle = false;
        // The drop-down is new on each build, so the earlier choice has to be handed back to it or
        // it would appear unset.
        if (m_segmentCategories.contains(segment))
            options.selectedItem = m_segmentCategories.value(segment);
        auto *category = new widget::SParseDropDown(
            m_categories, QStringLiteral("name"),
            [self, segment](std::optional<core::ServerRecord> chosen) {
                if (self)
                    self->setSegmentCategory(segment, std::move(chosen));
            },
            options);
        category->setObjectName(QStringLiteral("leadDagitCategory_") + segment);
        category->setMinimumWidth(160);
        row->addWidget(category);
        v->addWidget(section);
    }
    return box;
}

QWidget *LeadDagit::buildRepresentativeCard(const core::ServerRecord &representative)
{
    const QString userId = ldUserId(representative);
    const QString name = representative.get(QStringLiteral("nameSurname")).toString();
    QFrame *card = ldBox();
    card->setFixedWidth(300);
    // The card is marked by its accessible name because its object name has to stay the one that
    // the style sheet from ldBox() selects.
    card->setAccessibleName(QStringLiteral("leadDagitRepresentative"));
    auto *v = new QVBoxLayout(card);
    v->setContentsMargins(12, 10, 12, 10);
    auto *header = new QHBoxLayout;
    const QString avatar = representative.get(QStringLiteral("avatarUrl")).toString();
    // Without a picture, the first letter of the name ("?" for none).
    auto *face = new widget::SAvatar(
        avatar, name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper(), false, 40, 40);
    header->addWidget(face);
    auto *names = new QVBoxLayout;
    names->addWidget(leadText(name, 14, true, widget::style::scheme().onSurface));
    const int total = parseToInt(representative.get(QStringLiteral("total")));
    names->addWidget(leadText(Lang::txt(QStringLiteral("dagit_toplam_lead"),
                                        {{QStringLiteral("sayi"), QString::number(total)}}),
                              12, false, widget::style::scheme().onSurfaceVariant));
    header->addLayout(names, 1);
    v->addLayout(header);
    // The key is the field read from the representative's record and the label is the translation
    // key. The order of the table is the order of the chips, and a status with a count of zero
    // gets none.
    struct Chip
    {
        const char *key;
        const char *label;
        QRgb color;
    };
    static const Chip chips[] = {{"new", "dagit_durum_new", 0x1E88E5},
                                 {"contacted", "dagit_durum_contacted", 0xFB8C00},
                                 {"qualified", "dagit_durum_qualified", 0x8E24AA},
                                 {"proposal", "dagit_durum_proposal", 0x3949AB},
                                 {"negotiation", "dagit_durum_negotiation", 0x00897B},
                                 {"won", "dagit_durum_won", 0x43A047},
                                 {"lost", "dagit_durum_lost", 0xE53935}};
    auto *chipRow = new QWidget;
    auto *flow = new widget::FlowLayout(chipRow, 6, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const Chip &chip : chips) {
        const int figure = parseToInt(representative.get(QLatin1String(chip.key)));
        if (figure > 0)
            flow->addWidget(leadChip(Lang::txt(QLatin1String(chip.label)) + QStringLiteral(": ") +
                                         QString::number(figure),
                                     QStringLiteral("circle"), QColor(chip.color)));
    }
    v->addWidget(chipRow);
    // The guard keeps the division in rate() away from zero. With 40 leads, 10 won and 6 lost, the
    // rates are 25% won and (40 - 10 - 6) / 40 = 60% active; 100.0 keeps the division from being
    // cut to whole numbers.
    if (total > 0) {
        const int won = parseToInt(representative.get(QStringLiteral("won")));
        const int lost = parseToInt(representative.get(QStringLiteral("lost")));
        const auto rate = [total](int part) -> QString {
            return QString::number(qRound(100.0 * part / total)) + u'%';
        };
        auto *rates = new QHBoxLayout;
        for (const auto &[key, part] : {std::pair{"dagit_kazanma_orani", won},
                                        std::pair{"dagit_aktif_lead", total - won - lost}}) {
            auto *column = new QVBoxLayout;
            column->addWidget(leadText(Lang::txt(QLatin1String(key)), 11, false,
                                       widget::style::scheme().onSurfaceVariant));
            column->addWidget(leadText(rate(part), 16, true, widget::style::scheme().onSurface));
            column->addWidget(
                leadText(QString::number(part) + QStringLiteral(" / ") + QString::number(total), 11,
                         false, widget::style::scheme().onSurfaceVariant));
            rates->addLayout(column);
        }
        v->addLayout(rates);
    }
    v->addWidget(leadText(Lang::txt(QStringLiteral("dagit_lead_dagitimi")), 13, true,
                          widget::style::scheme().onSurface));
    auto *inputs = new QHBoxLayout;
    const QPointer<LeadDagit> self(this);
    for (const QString &segment : kSegments) {
        if (m_counts.value(segment) <= 0)
            continue;
        auto *column = new QVBoxLayout;
        column->addWidget(leadText(segmentLabel(segment), 11, false, ldSegmentColor(segment)));
        // Filled from the stored text and not from the parsed number, so a rebuild brings back
        // exactly what was typed.
        auto *input = new QLineEdit(m_quotas.value(userId).value(segment));
        input->setObjectName(QStringLiteral("leadDagitKota"));
        input->setProperty("userId", userId);
        input->setProperty("segment", segment);
        input->setPlaceholderText(QStringLiteral("0"));
        input->setAlignment(Qt::AlignCenter);
        // Only a hint for on-screen keyboards; other characters can still be typed, and the text
        // goes through quotaOf() before it is used as a number.
        input->setInputMethodHints(Qt::ImhDigitsOnly);
        // textEdited fires for the user's typing only, not for text set by code. The handler swaps
        // just the pool box, because a full rebuild() would replace the field being typed in and
        // take its focus and cursor away.
        connect(input, &QLineEdit::textEdited, this, [self, userId, segment](const QString &text) {
            if (!self)
                return;
            self->m_quotas[userId][segment] = text;
            // The sums follow at once; the inputs stay as typed.
            auto *layout = qobject_cast<QVBoxLayout *>(self->m_body->layout());
            if (!layout)
                return;
            for (int i = 0; i < layout->count(); ++i) {
                QWidget *shown = layout->itemAt(i)->widget();
                // The stretch at the end of the layout has no widget, hence the null test before
                // the property is read.
                if (shown && shown->property("poolBox").toBool()) {
                    QWidget *fresh = self->buildPoolBox();
                    fresh->setProperty("poolBox", true);
                    // The kit's replacement frees the layout's old item too (it leaked).
                    widget::replaceWidget(shown, fresh);
                    break;
                }
            }
            emit self->stateChanged();
        });
        column->addWidget(input);
        inputs->addLayout(column);
    }
    v->addLayout(inputs);
    return card;
}

// The page comes back without a parent, so the caller has to place or delete it. Its branches are
// those the notifier holds at this moment.
QWidget *createLeadDagit()
{
    return new LeadDagit;
}

} // namespace crm
