/*
 * Shows lead figures per representative on a two-page stack: a busy view, and a scrolling page
 * with a branch drop-down above the cards. The constructor builds both pages and then starts the
 * first load; a later branch choice queues another. A load empties `m_rows`, waits for the reply,
 * and has the cards rebuilt from it, each record passing through the free functions that make its
 * header, chips and rates. `m_loading` and `m_rows` decide what is drawn, so both are set before
 * the cards are rebuilt.
 */
#include "module/crm/view/page/lead/lead_temsilci_istatistik.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/crm/model/lead/lead_statistics.h"
#include "page/message_dialog.h"
#include "widget/branch/branch_notifier.h"
#include "widget/container/containers.h"
#include "widget/display/busy_bar.h"
#include "widget/display/display_components.h"
#include "widget/display/divider.h"
#include "widget/dropdown/s_parse_drop_down.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>

namespace crm {

namespace {

QLabel *lsLabel(const QString &text, int pixelSize, int weight, const QColor &colour,
                QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    // An invalid colour, as the name on a card passes, leaves the label with the text colour of
    // its palette.
    if (colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
    return label;
}

// `alpha` is a fraction from 0 to 1 and replaces the colour's own: 0x4CAF50 with 0.1 gives
// `rgba(76,175,80,0.1)`.
QString lsRgba(const QColor &colour, double alpha)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(alpha);
}

QWidget *lsChip(const LeadStatusCount &chip, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("statusChip_") + chip.key);
    // The rule is tied to the object name because QLabel is itself a QFrame: a bare `QFrame` rule
    // would also draw the border around the dot, text and badge inside. The key therefore becomes
    // part of a style sheet selector and must be valid there.
    frame->setStyleSheet(
        QStringLiteral("QFrame#%1 { background:%2; border:1px solid %3; "
                       "border-radius:14px; }")
            .arg(frame->objectName(), lsRgba(chip.colour, 0.1), lsRgba(chip.colour, 0.3)));
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(6);
    auto *dot = new QLabel(frame);
    dot->setFixedSize(8, 8);
    // The radius is half of the fixed side of 8, which makes the square label a round dot.
    dot->setStyleSheet(QStringLiteral("background:%1; border-radius:4px;").arg(chip.colour.name()));
    row->addWidget(dot);
    row->addWidget(lsLabel(chip.text, 12, 500, chip.colour, frame));
    QLabel *badge = lsLabel(QString::number(chip.count), 11, 700, chip.colour, frame);
    badge->setStyleSheet(QStringLiteral("background:%1; border-radius:8px; padding:0 6px;")
                             .arg(lsRgba(chip.colour, 0.2)));
    row->addWidget(badge);
    return frame;
}

// Shows `part` as a share of `total`, with the two raw numbers beneath, such as `5 / 20`. The card
// calls it only with a total above zero.
QWidget *lsRate(const QString &title, const QColor &colour, int part, int total, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    const QColor grey(0x757575);
    QLabel *heading = lsLabel(title, 12, 400, grey, box);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    auto *value = new QHBoxLayout;
    value->addStretch();
    QLabel *number =
        lsLabel(leadStatisticRateText(leadStatisticRate(part, total)), 24, 700, colour, box);
    number->setObjectName(QStringLiteral("rate"));
    value->addWidget(number);
    // The percent sign is a smaller label of its own, so the one named `rate` holds just the
    // number's text.
    value->addWidget(lsLabel(QStringLiteral("%"), 16, 700, colour, box), 0, Qt::AlignBottom);
    value->addStretch();
    column->addLayout(value);
    QLabel *share = lsLabel(QString::number(part) + QStringLiteral(" / ") + QString::number(total),
                            11, 400, grey, box);
    share->setAlignment(Qt::AlignCenter);
    column->addWidget(share);
    return box;
}

//! A flow of chips that wraps: rows of chips as wide as the card lets them be.
class LsChipFlow : public QWidget
{
public:
    LsChipFlow(const QList<LeadStatusCount> &chips, QWidget *parent)
        : QWidget(parent)
    {
        for (const LeadStatusCount &chip : chips)
            m_chips.append(lsChip(chip, this));
    }
    // Makes the enclosing layout ask for a height that fits the width it gives, so a narrower card
    // reserves room for the extra rows of chips.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(width, false); }
    // A hint has no width to go by, so it measures the flow at a nominal 400 pixels.
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }

protected:
    // Runs the same arithmetic as the measuring pass, now moving the chips, so they fit the height
    // reserved for this width.
    void resizeEvent(QResizeEvent *) override { place(width(), true); }

private:
    // Lays chips from left to right and returns the height used; with `move` false it only
    // measures. With a width of 200 and chips 90, 90 and 60 wide, all 28 high, the second ends at
    // 188 and stays, the third would end at 256 and wraps to y = 36, and the result is 64.
    int place(int width, bool move) const
    {
        constexpr int gap = 8;
        int x = 0, y = 0, line = 0;
        for (QWidget *chip : m_chips) {
            const QSize size = chip->sizeHint();
            // The test for `x > 0` keeps a chip wider than the whole flow at the start of its row;
            // without it, such a chip would first leave an empty row behind.
            if (x > 0 && x + size.width() > width) {
                x = 0;
                y += line + gap;
                line = 0;
            }
            if (move)
                chip->setGeometry(QRect(QPoint(x, y), size));
            x += size.width() + gap;
            // A row is as high as its tallest chip, and the next row starts below that.
            line = std::max(line, size.height());
        }
        return m_chips.isEmpty() ? 0 : y + line;
    }
    // Children of this widget, in the order given; no layout manages them, so `place` alone sets
    // their geometry.
    QList<QWidget *> m_chips;
};

QWidget *lsCard(const core::ServerRecord &record, QWidget *parent)
{
    const QJsonObject row = record.toJson();
    const QString name = row.value(QStringLiteral("nameSurname")).toString();
    const QString avatarUrl = row.value(QStringLiteral("avatarUrl")).toString();
    const int total = leadStatisticCount(row.value(QStringLiteral("total")));
    const int won = leadStatisticCount(row.value(QStringLiteral("won")));
    const int lost = leadStatisticCount(row.value(QStringLiteral("lost")));

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    if (!avatarUrl.isEmpty()) {
        header->addWidget(new widget::SAvatar(avatarUrl, name, false, 48, 48, content));
    } else {
        QLabel *initial = lsLabel(leadStatisticInitial(name), 18, 700, Qt::white, content);
        initial->setObjectName(QStringLiteral("initial"));
        initial->setFixedSize(48, 48);
        initial->setAlignment(Qt::AlignCenter);
        initial->setStyleSheet(QStringLiteral("background:#90a4ae; border-radius:24px;"));
        header->addWidget(initial);
    }
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(lsLabel(name, 16, 600, QColor(), content));
    QLabel *totalText =
        lsLabel(QStringLiteral("Toplam ") + QString::number(total) + QStringLiteral(" Lead"), 13,
                400, QColor(0x757575), content);
    totalText->setObjectName(QStringLiteral("total"));
    names->addWidget(totalText);
    header->addLayout(names, 1);
    column->addLayout(header);
    column->addSpacing(16);
    column->addWidget(widget::divider(
        content, widget::DividerLook().framedLine().withColour(QColor(0xe0, 0xe0, 0xe0))));
    column->addSpacing(16);
    column->addWidget(new LsChipFlow(leadStatusChips(row), content));
    // A share of zero leads has no meaning, so a card with a total of 0 ends after its chips.
    if (total > 0) {
        column->addSpacing(16);
        column->addWidget(widget::divider(
            content, widget::DividerLook().framedLine().withColour(QColor(0xe0, 0xe0, 0xe0))));
        column->addSpacing(12);
        auto *rates = new QHBoxLayout;
        rates->addWidget(
            lsRate(QStringLiteral("Kazanma Oranı"), QColor(0x4CAF50), won, total, content), 1);
        auto *separator = new QFrame(content);
        separator->setFixedSize(1, 40);
        separator->setStyleSheet(QStringLiteral("background:#e0e0e0;"));
        rates->addWidget(separator);
        // Leads neither won nor lost count as open: of 20 leads with 5 won and 3 lost, 12 remain,
        // shown as `12 / 20`.
        rates->addWidget(lsRate(QStringLiteral("Aktif Lead"), QColor(0x2196F3), total - won - lost,
                                total, content),
                         1);
        column->addLayout(rates);
    }
    auto *card = new widget::SContentPrimaryContainer(content, {}, parent);
    card->setObjectName(QStringLiteral("representativeCard"));
    return card;
}

} // namespace

LeadTemsilciIstatistik::LeadTemsilciIstatistik(widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LeadTemsilciIstatistik"));
    // The branches passed in come before the shared ones; when neither exists the list stays empty
    // and no branch is chosen.
    widget::BranchNotifier *source = branches ? branches : branch::branchNotifier();
    if (source)
        m_branches = source->tesisler();
    // Chosen before the drop-down is built and before the first load, so both start from this
    // branch.
    if (m_branches.size() == 1)
        m_branch = m_branches.first();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);

    auto *busy = new QWidget(m_stack);
    auto *busyLayout = new QVBoxLayout(busy);
    busyLayout->addStretch();
    QProgressBar *bar = widget::busyBar(QStringLiteral("statisticsBusy"), busy,
                                        widget::BusyBarLook().withHeight(4));
    bar->setMaximumWidth(240);
    busyLayout->addWidget(bar, 0, Qt::AlignHCenter);
    busyLayout->addStretch();
    // The order of adding matters: this is page 0 and the scroll area page 1, the indexes
    // `showRows` switches between.
    m_stack->addWidget(busy);

    auto *scroll = new QScrollArea(m_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget(scroll);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    widget::SParseDropDown::Options options;
    options.hepsiEkle = false;
    options.selectedItem = m_branch;
    // The drop-down keeps the callback, which ignores a choice once this widget is gone.
    const QPointer<LeadTemsilciIstatistik> self(this);
    m_branchDrop = new widget::SParseDropDown(
        m_branches, QStringLiteral("branchName"),
        [self](std::optional<core::ServerRecord> chosen) {
            if (self)
                self->chooseBranch(std::move(chosen));
        },
        options);
    widget::SContentPrimaryContainer::Options titled;
    titled.title = new QLabel(core::Lang::txt(QStringLiteral("sube")));
    column->addWidget(new widget::SContentPrimaryContainer(m_branchDrop, titled, body));
    // The cards have a widget and layout of their own, so `showRows` can empty it without touching
    // the drop-down or the stretch below.
    m_cards = new QWidget(body);
    m_cardLayout = new QVBoxLayout(m_cards);
    m_cardLayout->setContentsMargins(0, 0, 0, 0);
    m_cardLayout->setSpacing(12);
    column->addWidget(m_cards);
    column->addStretch();
    scroll->setWidget(body);
    m_stack->addWidget(scroll);

    // Comes last because `load` uses the stack and the card layout before its first wait. It also
    // takes `m_call` now, still unset, so a call given through `setStatisticsCall` serves later
    // loads only.
    core::fireAndForget(load(), "lead statistics");
}

int LeadTemsilciIstatistik::cardCount() const
{
    // The layout holds nothing but cards, and `showRows` takes old ones out at once, so the count
    // is 0 during a load even while their deletion is pending.
    return m_cardLayout->count();
}

void LeadTemsilciIstatistik::chooseBranch(std::optional<core::ServerRecord> branch)
{
    // Set before the queued load runs; two quick choices queue two loads that both ask for the
    // last branch.
    m_branch = std::move(branch);
    // Not inside the drop-down's own signal: the load replaces the cards.
    QMetaObject::invokeMethod(
        this, [this] { core::fireAndForget(load(), "lead statistics"); }, Qt::QueuedConnection);
}

QCoro::Task<> LeadTemsilciIstatistik::load()
{
    const QPointer<LeadTemsilciIstatistik> self(this);
    // Numbered before the wait, which is how an older load learns that a newer one has started.
    const quint64 request = m_requests.next();
    m_loading = true;
    m_rows.clear();
    showRows();
    std::optional<QString> branch;
    if (m_branch)
        branch = m_branch->objectId();
    LeadApi *api = &m_api;
    // A copy, so replacing the call during a wait does not affect the request under way.
    const StatisticsCall call = m_call;
    auto task = core::awaitLatestCall(this, m_requests, request, [api, call, branch] {
        return call ? call(branch) : api->leadTemsilciIstatistik(branch);
    });
    const core::CallOutcome outcome = co_await std::move(task);
    // No member may be touched before this test, as the widget can be destroyed during the wait.
    // An outdated load leaves `m_loading` set, since the newer one still needs the busy page, and
    // emits nothing.
    if (!outcome.ownerAlive || !self || !outcome.latest)
        co_return;
    const core::RestResult reply = outcome.reply();
    if (reply.success)
        m_rows = reply.items;
    else
        core::MessageDialog::show(reply);
    // Cleared first because `showRows` picks the page by it; `loaded` follows once the cards
    // stand, after a failed reply too.
    m_loading = false;
    showRows();
    emit loaded();
}

void LeadTemsilciIstatistik::showRows()
{
    m_stack->setCurrentIndex(m_loading ? 0 : 1);
    while (QLayoutItem *item = m_cardLayout->takeAt(0)) {
        if (QWidget *card = item->widget()) {
            // Deletion waits for the event loop, so the card is hidden now; otherwise it could
            // still be seen, outside any layout, among the new ones.
            card->hide();
            card->deleteLater();
        }
        // `takeAt` hands the item over to the caller, and deleting it does not delete the card.
        delete item;
    }
    for (const core::ServerRecord &row : std::as_const(m_rows))
        m_cardLayout->addWidget(lsCard(row, m_cards));
}

} // namespace crm
