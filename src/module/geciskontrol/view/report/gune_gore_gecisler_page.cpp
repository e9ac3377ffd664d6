/*
 * Asks the server for pass counts over a range of days and draws them as two bar charts below a
 * pair of date fields. The page holds the range, while the BranchSelectorWidget frame holds the
 * branch and runs the queries. The frame's loader passes the held range to m_query, and the reply
 * goes to buildBody, which builds the whole body anew, date fields included. The range must
 * therefore be set before the frame is created, and the frame must be deleted before the provider
 * it queries through.
 */
#include "module/geciskontrol/view/report/gune_gore_gecisler_page.h"

#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/geciskontrol/model/turnike_record.h"
#include "module/geciskontrol/view/widget/gender_charts.h"
#include "report/filter/report_date_range.h"
#include "widget/branch/branch_notifier.h"
#include "widget/branch/branch_selector_widget.h"
#include "widget/button/s_button.h"
#include "widget/chart/column_chart.h"
#include "widget/container/containers.h"
#include "widget/display/display_components.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace geciskontrol {

namespace {

using core::Lang;

constexpr int kGsChartHeight = 200;
constexpr int kGsContentWidth = 1100;
constexpr int kGsGap = 12;

// The text the date fields hold: a day the field reads and shows as "dd/MM/yyyy".
QString gsFieldText(const QDateTime &moment)
{
    // The time of day is dropped, so 00:00 and 23:59:59.999 of one day give the same text.
    return moment.toString(QStringLiteral("yyyy-MM-dd"));
}

// The three bars of one map of the reply: women, men and the server's own total. A missing map
// gives no bars at all.
widget::ColumnChart *gsChart(const QString &objectName, const QJsonObject &result,
                             const QString &key)
{
    // An absent key gives an undefined value, so a key that is missing, null or a plain number
    // fails isObject() alike and leaves the chart empty.
    const QJsonValue value = result.value(key);
    return genderBarChart(objectName,
                          value.isObject()
                              ? genderCountPoints(value.toObject(), QStringLiteral("total"))
                              : QList<ChartData>(),
                          kGsChartHeight);
}

} // namespace

GuneGoreGecisler::GuneGoreGecisler(widget::BranchNotifier *branches, Query query, QWidget *parent)
    : QWidget(parent)
    , m_query(std::move(query))
{
    setObjectName(QStringLiteral("guneGoreGecislerPage"));
    // Capturing the bare page is enough here: m_query is a member, and the loader below checks
    // that the page still exists before calling it.
    if (!m_query) {
        m_query = [this](std::optional<core::ServerRecord> branch, QDateTime start, QDateTime end) {
            return m_provider.gunIstatistik(std::move(branch), std::move(start), std::move(end));
        };
    }
    if (!branches)
        branches = branch::branchNotifier();
    if (!branches) // no window: no branch chosen, every branch counts
        branches = new widget::BranchNotifier(this);

    // Today whole: from its first to its last millisecond.
    const QDate today = QDate::currentDate();
    // Set before the frame exists, because the first query starts with the frame and reads both
    // ends of the range.
    m_startDate = report::startOfDay(today);
    m_expiryDate = report::endOfDay(today);
    // The controllers belong to the page and not to the body, so the fields of a rebuilt body show
    // the days already held.
    m_startText = new widget::TextController(gsFieldText(m_startDate), this);
    m_endText = new widget::TextController(gsFieldText(m_expiryDate), this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The loader reads the held range when a query starts; the frame holds the branch, follows
    // the branch selection and keeps only the latest query's outcome.
    m_frame = new widget::BranchSelectorWidget(
        *branches,
        [self = QPointer<GuneGoreGecisler>(this)](
            std::optional<core::ServerRecord> branch) -> QCoro::Task<core::RestResult> {
            // With the page gone the loader still owes a task, so it returns one with an empty
            // result. The inner coroutine lambda has no captures, as they would die with the
            // temporary closure.
            if (!self)
                return []() -> QCoro::Task<core::RestResult> { co_return core::RestResult{}; }();
            return self->m_query(std::move(branch), self->m_startDate, self->m_expiryDate);
        },
        [this](QWidget *context, std::optional<core::ServerRecord>, QJsonObject result) {
            return buildBody(context, result);
        },
        {}, this);
    layout->addWidget(m_frame);
}

// Members are destroyed before the QWidget base deletes its children, so a frame left to the base
// would briefly outlive m_provider and m_query.
GuneGoreGecisler::~GuneGoreGecisler()
{
    // The frame goes first: no branch change reaches the loader once the provider is gone.
    delete m_frame;
}

void GuneGoreGecisler::chooseStartDay(QDate day)
{
    // An invalid day leaves the held start and the field's text as they were.
    if (!day.isValid())
        return;
    m_startDate = report::startOfDay(day);
    m_startText->setText(gsFieldText(m_startDate));
}

void GuneGoreGecisler::chooseEndDay(QDate day)
{
    // As for the start: an invalid day changes neither the held end nor its field.
    if (!day.isValid())
        return;
    m_expiryDate = report::endOfDay(day);
    m_endText->setText(gsFieldText(m_expiryDate));
}

void GuneGoreGecisler::query()
{
    // The frame calls the loader again, which picks up the days held at that moment.
    m_frame->refresh();
}

widget::SDateInput *GuneGoreGecisler::startInput() const
{
    return m_startInput;
}

widget::SDateInput *GuneGoreGecisler::endInput() const
{
    return m_endInput;
}

widget::SButton *GuneGoreGecisler::queryButton() const
{
    return m_queryButton;
}

widget::ColumnChart *GuneGoreGecisler::entriesChart() const
{
    return m_entriesChart;
}

widget::ColumnChart *GuneGoreGecisler::personsChart() const
{
    return m_personsChart;
}

QAbstractButton *GuneGoreGecisler::retryButton() const
{
    // The error panel belongs to the frame, so its button is asked for there and not held in a
    // member.
    return m_frame->retryButton();
}

// Builds a new body for each reply and returns it without a parent, so the caller must take it
// over. Parts that have to survive the change of body, the range and its texts, live in the page.
QWidget *GuneGoreGecisler::buildBody(QWidget *context, const QJsonObject &result)
{
    Q_UNUSED(context)
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("guneGoreGecislerScroll"));
    // The content follows the viewport's width; with the horizontal bar off, anything wider could
    // not be reached by scrolling.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(16, 16, 16, 24);
    auto *box = new QWidget(holder);
    // On a wide page the box stops growing and sits in the middle: a viewport of 1400 leaves 1368
    // inside the margins, so the box takes 1100 with 134 free on each side.
    box->setMaximumWidth(kGsContentWidth);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGsGap);
    centre->addWidget(box);

    // The range: two days and "sorgu"; a chosen day waits for the next query.
    auto *range = new QWidget;
    auto *grid = new widget::ResponsiveGridLayout(range);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setGutters(kGsGap, kGsGap);
    // Today's end is taken when the body is built, and both fields get it as their last date.
    const QDateTime lastDay = report::endOfDay(QDate::currentDate());
    // Returns the bare field together with its labelled frame: the field is kept for the
    // accessors, the frame goes into the grid.
    const auto dateField = [&](widget::TextController *text, const QString &labelKey,
                               const QString &objectName, std::function<void(QDate)> onPick) {
        widget::SDateInput::Options options;
        options.type = QStringLiteral("date");
        options.controller = text;
        options.lastDate = lastDay;
        options.noBorder = true;
        auto *input = new widget::SDateInput(
            [onPick = std::move(onPick)](QDateTime picked) {
                // The day alone is passed on; chooseStartDay and chooseEndDay add the time that
                // belongs to their end of the range.
                if (picked.isValid())
                    onPick(picked.date());
            },
            options);
        input->setObjectName(objectName);
        input->setMaximumWidth(QWIDGETSIZE_MAX);
        // The labelled frame spans its grid column; the field inside draws no second border.
        auto *decorated = new widget::SInputDecoration(input, Lang::txt(labelKey), 120, 40);
        decorated->setMinimumWidth(120);
        decorated->setMaximumWidth(QWIDGETSIZE_MAX);
        decorated->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return std::pair{input, decorated};
    };
    // The callbacks live in the widgets of the body, so they check through this pointer that the
    // page still exists.
    QPointer<GuneGoreGecisler> self = this;
    auto [startInput, startBox] = dateField(m_startText, QStringLiteral("baslama_tarih"),
                                            QStringLiteral("gsStartDate"), [self](QDate day) {
                                                if (self)
                                                    self->chooseStartDay(day);
                                            });
    auto [endInput, endBox] = dateField(m_endText, QStringLiteral("bitis_tarih"),
                                        QStringLiteral("gsEndDate"), [self](QDate day) {
                                            if (self)
                                                self->chooseEndDay(day);
                                        });
    widget::SButton::Options buttonOptions;
    buttonOptions.width = widget::SButton::fill;
    buttonOptions.height = 45;
    buttonOptions.onTab = [self] {
        if (self)
            self->query();
    };
    auto *queryButton = new widget::SButton(Lang::txt(QStringLiteral("sorgu")), buttonOptions);
    queryButton->setObjectName(QStringLiteral("gsQueryButton"));
    auto *buttonBox = new QWidget;
    auto *buttonRow = new QVBoxLayout(buttonBox);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    // The stretch pushes the button to the bottom of its cell, level with the fields beside it.
    buttonRow->addStretch(1);
    buttonRow->addWidget(queryButton);
    // On xs each part takes 12 columns and so a row of its own; from sm on 4 + 4 + 4 = 12 puts the
    // three in one row.
    const widget::GridSpan third{.xs = 12, .sm = 4};
    grid->addWidget(startBox, third);
    grid->addWidget(endBox, third);
    grid->addWidget(buttonBox, third);
    auto *rangeCard = new widget::SContentPrimaryContainer(range);
    rangeCard->setObjectName(QStringLiteral("gsRangeCard"));
    column->addWidget(rangeCard);

    auto *entries = gsChart(QStringLiteral("gsEntriesChart"), result, QStringLiteral("gun"));
    auto *persons = gsChart(QStringLiteral("gsPersonsChart"), result, QStringLiteral("tekil"));
    column->addWidget(chartCard(QStringLiteral("gsEntriesCard"),
                                QStringLiteral("toplam_cihaz_giris_sayisi"), entries));
    column->addWidget(
        chartCard(QStringLiteral("gsPersonsCard"), QStringLiteral("tekil_kisi_sayisi"), persons));
    column->addStretch(1);
    // Handed over after its layout is in place, as QScrollArea requires; the scroll area owns the
    // holder from here on.
    scroll->setWidget(holder);

    // These are QPointers, so they turn null by themselves when this body is deleted, and the next
    // body overwrites them.
    m_startInput = startInput;
    m_endInput = endInput;
    m_queryButton = queryButton;
    m_entriesChart = entries;
    m_personsChart = persons;
    return scroll;
}

QWidget *createGuneGoreGecisler()
{
    // Without arguments the page follows the window's branch selection; it has no parent, so the
    // caller owns it.
    return new GuneGoreGecisler;
}

} // namespace geciskontrol
