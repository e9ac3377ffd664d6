/*
 * Builds the report's filter strip from the engine's CoreReportModel and writes the user's choices
 * back into that model. A choice passes through a choose, pick, press or apply method, which edits
 * the model in place and hands it to the engine again through filterChanged(). The engine's
 * changed signal schedules one rebuild for the next event loop turn, however many changes arrive
 * before it. rebuild() then compares a shape key with the one it last built for: an equal key only
 * refreshes the values shown, a different one replaces the whole bar. The host's extra filters
 * outlive each bar and are moved from the old to the new. The free functions lend the strip's look
 * and its tick dialog to other code.
 */
#include "report/filter/core_report_filters_widget.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "report/export/report_export.h"
#include "report/notifier/report_notifier.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/layout/flow_layout.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace report {

namespace {

constexpr int kEdge = 3;      // the strip's border on top and bottom
constexpr int kThickEdge = 6; // and on the right
constexpr int kIconSize = 20;
constexpr int kGap = 6;
// Applied by labelledFilter() where panelHeight is set, so that different kinds of control line up
// in one row.
constexpr int kControlHeight = 28;
// The strip's height with one line of filters; more lines make it taller.
constexpr int kStripHeight = 60;

// The panel's own filters: of the panel's height, of a fixed width.
QWidget *labelled(const QString &labelKey, QWidget *control, int width)
{
    return labelledFilter(labelKey, control, {.width = width, .panelHeight = true});
}

//! A turning arc: the export is busy while a stream still feeds rows.
class BusyRing : public QWidget
{
public:
    // The turn starts here and runs until the widget is destroyed, so the ring needs no start or
    // stop call: whoever shows it deletes it when the work is over.
    BusyRing(QColor colour, QWidget *parent)
        : QWidget(parent)
        , m_colour(std::move(colour))
    {
        setFixedSize(kIconSize + 8, kIconSize + 8);
        m_turn.setStartValue(0);
        m_turn.setEndValue(360);
        m_turn.setDuration(1000);
        // A loop count of -1 repeats without end.
        m_turn.setLoopCount(-1);
        // update() only asks for a repaint; paintEvent() reads the angle from the animation
        // itself, so no angle is stored besides it.
        connect(&m_turn, &QVariantAnimation::valueChanged, this, [this] { update(); });
        m_turn.start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_colour, 2.5, Qt::SolidLine, Qt::RoundCap));
        // The widget is 20 + 8 = 28 pixels wide; 6 off each side leaves a ring of 16, with room
        // for the pen, which draws half its width outside the path.
        const QRectF ring = QRectF(rect()).adjusted(6, 6, -6, -6);
        // drawArc() counts in sixteenths of a degree: 270 * 16 is three quarters of a circle, and
        // an animation value of 90 starts it at 1440.
        painter.drawArc(ring, -m_turn.currentValue().toInt() * 16, 270 * 16);
    }

private:
    QColor m_colour;
    QVariantAnimation m_turn;
};

// The key is read as Latin-1, so it is for plain literals; keys that contain data go through
// formedText().
QString txt(const char *key)
{
    return core::Lang::txt(QString::fromLatin1(key));
}

// A key made from data ("f_" + date kind or month, "fil_" + column name).
QString formedText(QLatin1String prefix, const QString &value)
{
    // Kind "onedate" with prefix "f_" gives "f_onedate", month 5 gives "f_5": each value offered
    // in such a menu needs a language entry under its formed key.
    const QString key = prefix + value;
    return core::Lang::txt(key);
}

// An empty selection stands for all columns, not for none, here and in the dialog that fills it.
// Three selected columns show as "3" followed by the word for fields.
QString columnBoxText(const CoreReportModel &model)
{
    return model.selectedColumns.isEmpty()
               ? txt("tum_alanlar")
               : QString::number(model.selectedColumns.size()) + u' ' + txt("alan") + u' ';
}

// Shows `id` as the choice unless it already is (a new choice fills the list anew).
void follow(widget::SDropDown *dropDown, const QString &id, const QVariant &selected)
{
    // The pointers passed in are cleared before each new bar, so a control that the current shape
    // leaves out arrives as null.
    if (!dropDown)
        return;
    // No entry shown counts as the empty id. With nothing chosen on either side the two are equal
    // and the drop-down is left alone.
    const std::optional<widget::SDropDownModel> shown = dropDown->currentEntry();
    if ((shown ? shown->objectId : QString()) != id)
        dropDown->setSelected(selected);
}

// The parameters are taken by value because a coroutine keeps copies of them in its frame;
// references could dangle once it suspends. As QPointers they turn null if the widget or the
// engine goes meanwhile.
QCoro::Task<> runExportChoice(QPointer<QWidget> context, QPointer<ReportNotifier> engine)
{
    co_await ReportExport::runChoiceFlow(context, engine);
}

QPushButton *textButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFlat(true);
    // A text button reads in the primary colour; the palette's button text is meant for filled
    // buttons and vanishes on the strip. Some dark primaries are too dark for the dark strip:
    // lightened just enough to read there.
    const widget::SchemeColors colours = widget::style::scheme();
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText,
                     tmpl::legibleOn(colours.primary, colours.primaryContainerOrPrimary()));
    button->setPalette(palette);
    return button;
}

} // namespace

// No bar is built here, only scheduled. The host can therefore still set a branch source or change
// the model in the same turn, and the first build will see it.
CoreReportFiltersWidget::CoreReportFiltersWidget(ReportNotifier &engine,
                                                 QList<QWidget *> extraFilters, QWidget *parent)
    : QWidget(parent)
    , m_engine(&engine)
{
    setObjectName(QStringLiteral("reportFilters"));
    // As tall as its lines of filters need: a row that does not fit the width wraps, so that
    // every field stays whole and the buttons at its end stay inside the window.
    setMinimumHeight(kStripHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_outer = new QHBoxLayout(this);
    // Layout margins are not mirrored: the thick edge stays on the right in either direction,
    // as the strip's border is drawn.
    m_outer->setContentsMargins(0, kEdge, kThickEdge, kEdge);
    // Colours are baked into icons, palettes and style sheets when the bar is built, so a theme
    // change needs new controls and not just a repaint.
    widget::style::followTheme(this, [this] { scheduleFullRebuild(); });
    setExtraFilters(std::move(extraFilters));
    connect(&engine, &ReportNotifier::changed, this, &CoreReportFiltersWidget::scheduleRebuild);
    // setExtraFilters() above has already scheduled a build, so this call joins the pending one.
    scheduleRebuild();
}

CoreReportFiltersWidget::~CoreReportFiltersWidget() = default;

// Must be set before the first build with a model, since takeBranchSource() reads the source once,
// at that build. Setting it schedules nothing, and the strip does not take ownership.
void CoreReportFiltersWidget::setBranchSource(widget::BranchNotifier *branches)
{
    m_branches = branches;
}

// Takes over the filters as children of the strip. A former filter missing from the new list is
// deleted, one present in both is kept, and null entries are skipped.
void CoreReportFiltersWidget::setExtraFilters(QList<QWidget *> extraFilters)
{
    for (const QPointer<QWidget> &old : std::as_const(m_extraFilters)) {
        // The QPointer check covers a filter that its creator has already deleted.
        if (old && !extraFilters.contains(old.data()))
            old->deleteLater();
    }
    m_extraFilters.clear();
    for (QWidget *filter : extraFilters) {
        if (filter) {
            // This also takes a kept filter out of the current bar, so it no longer depends on
            // that bar's life; it stays hidden until rebuild() puts it into the new row.
            filter->setParent(this);
            filter->hide();
            m_extraFilters << filter;
        }
    }
    // The shape key knows filters by address alone, and a new widget may get the address of a
    // deleted one; clearing the built shape forces the new bar regardless.
    scheduleFullRebuild();
}

// Both the menu and the check in chooseListLimit() use this list. The check passes false, so "all"
// set from code is accepted even where the menu hides it.
QStringList CoreReportFiltersWidget::pageSizes(bool hideAll)
{
    QStringList sizes{QStringLiteral("1"),  QStringLiteral("10"), QStringLiteral("20"),
                      QStringLiteral("30"), QStringLiteral("50"), QStringLiteral("75"),
                      QStringLiteral("100")};
    if (!hideAll)
        sizes << QStringLiteral("all");
    return sizes;
}

// The ids are stored in model.dateFilter and compared as literals in addDateControls(); a new kind
// needs its handling there as well. "mounth" is the id as stored and must be spelt that way
// throughout.
QStringList CoreReportFiltersWidget::dateKinds(bool hideAll)
{
    QStringList kinds;
    if (!hideAll)
        kinds << QStringLiteral("all");
    kinds << QStringLiteral("twodate") << QStringLiteral("onedate") << QStringLiteral("mounth");
    return kinds;
}

// Called at the end of each setter: an edit to the model in place tells the engine nothing until
// the model is handed over again.
void CoreReportFiltersWidget::filterChanged()
{
    // A filter change starts again on the first page; the query waits for "listele".
    if (m_engine)
        m_engine->setModel(m_engine->model());
}

// Writes the ends that `start` and `end` ask for and leaves the other alone. A wanted end without
// a date clears both the date and its text. The callers have checked engine and model; this method
// dereferences them unchecked.
void CoreReportFiltersWidget::setRange(const DateRange &range, bool start, bool end)
{
    CoreReportModel &model = *m_engine->model();
    if (start) {
        model.startDate = range.start;
        // The date fields show what their text controllers hold, so date and text are set
        // together; a model without a controller just keeps the date.
        if (model.startDateText)
            model.startDateText->setText(range.start ? dateFieldText(*range.start) : QString());
    }
    if (end) {
        model.endDate = range.end;
        if (model.endDateText)
            model.endDateText->setText(range.end ? dateFieldText(*range.end) : QString());
    }
}

// Ignores an unknown kind, leaving the model as it was. The kind's own range replaces both dates,
// so dates picked earlier do not carry over.
void CoreReportFiltersWidget::chooseDateKind(const QString &kind)
{
    if (!m_engine || !m_engine->model() || !dateKinds(false).contains(kind))
        return;
    // Read once, so that the month and the range come from the same moment even when a month ends
    // between two lines.
    const QDateTime now = m_clock();
    CoreReportModel &model = *m_engine->model();
    model.dateFilter = kind;
    // Choosing the month kind in May selects "5", so the month menu has an entry to show as soon
    // as it appears.
    if (kind == QLatin1String("mounth"))
        model.selectedMount = QString::number(now.date().month());
    setRange(dateKindRange(kind, now), true, true);
    filterChanged();
}

// The key is at once the button's object name, its language key and the name quickRange() knows; a
// key it does not know changes nothing.
void CoreReportFiltersWidget::pressQuickRange(const QString &key)
{
    if (!m_engine || !m_engine->model())
        return;
    const std::optional<DateRange> range = quickRange(key, m_clock());
    if (!range)
        return;
    // A quick range becomes an ordinary from-to range, so the two date fields appear with its
    // dates in them and can be adjusted.
    m_engine->model()->dateFilter = QStringLiteral("twodate");
    setRange(*range, true, true);
    filterChanged();
}

// The month always belongs to the clock's current year: with a clock in January 2030, "12" means
// December 2030, not the December just past.
void CoreReportFiltersWidget::chooseMonth(const QString &month)
{
    bool ok = false;
    const int number = month.toInt(&ok);
    // toInt() clears `ok` for empty or non-numeric text, and the range check turns away 0 and 13
    // before monthRange() sees them.
    if (!m_engine || !m_engine->model() || !ok || number < 1 || number > 12)
        return;
    m_engine->model()->selectedMount = month;
    setRange(monthRange(number, m_clock().date().year()), true, true);
    filterChanged();
}

void CoreReportFiltersWidget::pickSingleDate(const QDateTime &picked)
{
    if (!m_engine || !m_engine->model() || !picked.isValid())
        return;
    // One day is still a range from its start to its end, so both model dates are set even though
    // a single field is shown.
    setRange({startOfDay(picked.date()), endOfDay(picked.date())}, true, true);
    filterChanged();
}

void CoreReportFiltersWidget::pickStartDate(const QDateTime &picked)
{
    if (!m_engine || !m_engine->model() || !picked.isValid())
        return;
    // The missing end here does not clear the end date: the last flag is false, so setRange()
    // never looks at it.
    setRange({startOfDay(picked.date()), std::nullopt}, true, false);
    filterChanged();
}

void CoreReportFiltersWidget::pickEndDate(const QDateTime &picked)
{
    if (!m_engine || !m_engine->model() || !picked.isValid())
        return;
    // The mirror of pickStartDate(): the end of the picked day is written, so that day itself
    // belongs to the range, and the start date stays.
    setRange({std::nullopt, endOfDay(picked.date())}, false, true);
    filterChanged();
}

void CoreReportFiltersWidget::chooseListLimit(const QString &limit)
{
    if (!m_engine || !m_engine->model() || !pageSizes(false).contains(limit))
        return;
    m_engine->model()->listLimit = limit;
    filterChanged();
}

// Only an empty value is refused; any other text is stored as it comes.
void CoreReportFiltersWidget::chooseGender(const QString &gender)
{
    if (!m_engine || !m_engine->model() || gender.isEmpty())
        return;
    m_engine->model()->gender = gender;
    filterChanged();
}

// No branch means all branches. The record is moved into the model, so the caller's copy is spent.
void CoreReportFiltersWidget::chooseBranch(std::optional<core::ServerRecord> branch)
{
    if (!m_engine || !m_engine->model())
        return;
    CoreReportModel &model = *m_engine->model();
    model.selectedBranch = std::move(branch);
    // Runs after the new branch is in the model and before the engine gets it, so the host can
    // read the choice here and adjust other fields in the same change.
    if (model.onBranchChange)
        model.onBranchChange();
    filterChanged();
}

// An empty list is a valid choice and reads as all permitted branches in the box. onBranchChange
// is called for the single choice only, not from here.
void CoreReportFiltersWidget::applyBranches(QList<core::ServerRecord> branches)
{
    if (!m_engine || !m_engine->model())
        return;
    m_engine->model()->selectedBranches = std::move(branches);
    filterChanged();
}

// An empty list brings back all columns, see columnBoxText().
void CoreReportFiltersWidget::applyColumns(QStringList names)
{
    if (!m_engine || !m_engine->model())
        return;
    m_engine->model()->selectedColumns = std::move(names);
    filterChanged();
}

void CoreReportFiltersWidget::scheduleRebuild()
{
    // Controls call back into the model from their own signals; the bar is built anew on the
    // next turn so that no control is deleted while it is still reporting.
    if (m_rebuildPending)
        return;
    // Set before the timer starts: ten changes in one turn lead to a single build.
    m_rebuildPending = true;
    // With `this` as the timer's context the call is dropped if the strip is destroyed first. The
    // flag is tested again because a rebuild() that ran in between has already cleared it.
    QTimer::singleShot(0, this, [this] {
        if (m_rebuildPending)
            rebuild();
    });
}

void CoreReportFiltersWidget::scheduleFullRebuild()
{
    // shapeKey() never returns an empty list, so an empty built shape matches nothing and the next
    // rebuild() cannot take the in-place path.
    m_builtShape.clear();
    scheduleRebuild();
}

// Lists what decides which controls exist and what is fixed in them at build time. A new model
// field that adds, removes or relabels a control must be added here, or the bar keeps its old
// controls when the field changes. Plain values such as the gender or page size stay out, since
// updateInPlace() carries them over. Needs an engine and a model.
QStringList CoreReportFiltersWidget::shapeKey() const
{
    const ReportNotifier &engine = *m_engine;
    const CoreReportModel &model = *engine.model();
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // Tells only whether it is the same object; a change inside the object does not alter the key.
    const auto address = [](const void *pointer) {
        return QString::number(reinterpret_cast<quintptr>(pointer), 16);
    };
    QStringList key{
        flag(tmpl::Template::isMobileView(this)),
        flag(layoutDirection() == Qt::RightToLeft),
        // The language: a switch gives every text anew.
        txt("listele"),
        flag(model.leadingButton && !core::AppContext::instance().webViewMode),
        flag(engine.ready),
        flag(!model.checkItems.isEmpty()),
        flag(engine.showCheckItems),
        flag(bool(engine.chartBuilder)),
        flag(engine.chartMode),
        flag(engine.streamMode && engine.streamRunning),
        address(model.leftFilterContent.data()),
        flag(model.leftFilterOpen),
        flag(model.branchAlwaysFirst),
        flag(model.showGenderFilter),
        flag(model.showBranch),
        flag(model.showMultiBranch),
        flag(model.hiddenPaginate),
        flag(model.hideAllSelect),
        flag(model.disableTimeSelect),
        flag(model.showOnlySingleTime),
        model.dateFilter,
        flag(model.gelecekTarihSecimi),
        flag(model.hideAllDateSelect),
        flag(model.autoColumns),
        flag(model.hideAlanFilteresi),
        flag(model.printActive),
        address(model.startDateText.get()),
        address(model.endDateText.get()),
    };
    // Id and name both count, so a renamed branch gets a new menu just as an added one does.
    for (const core::ServerRecord &branch : model.brachList)
        key << branch.objectId() + u'=' + branch.get(QStringLiteral("branchName")).toString();
    // Both lists around this mark vary in length; it shows where the branches end and the filters
    // begin.
    key << QStringLiteral("|");
    // A deleted filter leaves a null pointer and so the address "0", which changes the key and
    // rebuilds the row without it.
    for (const QPointer<QWidget> &filter : m_extraFilters)
        key << address(filter.data());
    return key;
}

// Valid only while the shape is unchanged. The date fields are not touched, because setRange() has
// already put their text into the controllers they share with the model.
void CoreReportFiltersWidget::updateInPlace()
{
    const CoreReportModel &model = *m_engine->model();
    follow(m_genderDrop, model.gender, model.gender);
    follow(m_limitDrop, model.listLimit, model.listLimit);
    follow(m_kindDrop, model.dateFilter, model.dateFilter);
    follow(m_monthDrop, model.selectedMount, model.selectedMount);
    // Without a branch the drop-down gets an empty QVariant, the same value addBranchFilter()
    // builds it with.
    follow(m_branchDrop, model.selectedBranch ? model.selectedBranch->objectId() : QString(),
           model.selectedBranch ? QVariant(model.selectedBranch->objectId()) : QVariant());
    if (m_branchBox)
        setDropBoxText(m_branchBox, branchBoxText(model.selectedBranches));
    if (m_columnBox)
        setDropBoxText(m_columnBox, columnBoxText(model));
}

// Runs at most once in the strip's life, so a branch that the user later clears is not filled in
// again from the app-wide one.
void CoreReportFiltersWidget::takeBranchSource()
{
    if (m_firstBuildDone)
        return;
    // Set before the checks below: a first build without a source uses up the one chance too.
    m_firstBuildDone = true;
    if (!m_engine || !m_engine->model() || !m_branches)
        return;
    CoreReportModel &model = *m_engine->model();
    // The host's own branch list wins; the app-wide one only fills an empty list.
    if (model.brachList.isEmpty())
        model.brachList = m_branches->tesisler();
    if (!model.selectedBranch)
        model.selectedBranch = m_branches->tesis();
    // With several branches allowed, the app's current one starts out ticked, unless the host has
    // already chosen some.
    if (model.showMultiBranch && m_branches->tesis() && model.selectedBranches.isEmpty())
        model.selectedBranches.append(*m_branches->tesis());
}

// Takes over `control` and returns a box without a parent, which the caller must place. Sizes of 0
// leave the width to the layout; controlWidth binds the control, width the box around it.
QWidget *labelledFilter(const QString &labelKey, QWidget *control, FilterSize size)
{
    auto *box = new QWidget;
    // The casts give both arms of the conditional one common type; without them it would not
    // compile.
    QBoxLayout *column = size.beside ? static_cast<QBoxLayout *>(new QHBoxLayout(box))
                                     : static_cast<QBoxLayout *>(new QVBoxLayout(box));
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(size.beside ? 6 : 0);
    auto *label = new QLabel(core::Lang::txt(labelKey), box);
    if (size.smallLabel) {
        QFont small = label->font();
        small.setPointSize(8);
        label->setFont(small);
    }
    column->addWidget(label);
    control->setParent(box);
    if (size.panelHeight)
        control->setFixedHeight(kControlHeight);
    if (size.controlWidth > 0)
        control->setFixedWidth(size.controlWidth);
    column->addWidget(control);
    if (size.width > 0)
        box->setFixedWidth(size.width);
    if (size.minimumWidth > 0)
        box->setMinimumWidth(size.minimumWidth);
    // The label's key doubles as the object name, so the box can be found whatever the language.
    box->setObjectName(labelKey);
    return box;
}

// The button has no parent yet; labelled() gives it one when it is put into its box.
QPushButton *CoreReportFiltersWidget::dropBox(const QString &name, const QString &text,
                                              void (CoreReportFiltersWidget::*open)())
{
    QPushButton *button = dropBoxButton(name, text);
    connect(button, &QPushButton::clicked, this, open);
    return button;
}

// Adds nothing, a tick box or a drop-down. Several branches with multiple choice give the box that
// opens the dialog; a single branch gets the drop-down even when multiple choice is on. rebuild()
// calls this at one of two places, depending on branchAlwaysFirst.
void CoreReportFiltersWidget::addBranchFilter(QLayout *row)
{
    CoreReportModel &model = *m_engine->model();
    if (!model.showBranch || model.brachList.isEmpty())
        return;
    if (model.showMultiBranch && model.brachList.size() > 1) {
        m_branchBox = dropBox(QStringLiteral("branchBox"), branchBoxText(model.selectedBranches),
                              &CoreReportFiltersWidget::openBranchDialog);
        row->addWidget(labelled(QStringLiteral("sube_filtresi"), m_branchBox, 130));
        return;
    }
    QList<widget::SDropDownModel> entries;
    // With one branch there is nothing to widen to: no "all" entry. With it, no branch chosen
    // shows as that entry.
    widget::SDropDownOptions options;
    if (model.brachList.size() > 1) {
        options.bosEkle = true;
        options.emptyLabel = txt("hepsi");
    }
    for (const core::ServerRecord &branch : std::as_const(model.brachList))
        entries << widget::SDropDownModel{branch.objectId(),
                                          branch.get(QStringLiteral("branchName")).toString()};
    // The callback keeps its own copy: it runs long after this call, and the chosen id must be
    // looked up among the branches this menu was filled with.
    const QList<core::ServerRecord> branches = model.brachList;
    auto *dropDown = new widget::SDropDown(
        entries,
        [this, branches](std::optional<widget::SDropDownModel> chosen) {
            // Stays empty when the "all" entry is chosen or no id matches, and chooseBranch()
            // takes that as all branches.
            std::optional<core::ServerRecord> record;
            for (const core::ServerRecord &branch : branches) {
                if (chosen && branch.objectId() == chosen->objectId)
                    record = branch;
            }
            chooseBranch(record);
        },
        model.selectedBranch ? QVariant(model.selectedBranch->objectId()) : QVariant(), options);
    m_branchDrop = dropDown;
    row->addWidget(labelled(QStringLiteral("sube_filtresi"), dropDown, 200));
}

// Ticks are matched by object id, since the chosen records are copies and not the list's own
// elements.
void CoreReportFiltersWidget::openBranchDialog()
{
    if (!m_engine || !m_engine->model())
        return;
    const CoreReportModel &model = *m_engine->model();
    QStringList labels;
    QList<bool> ticked;
    for (const core::ServerRecord &branch : model.brachList) {
        labels << branch.get(QStringLiteral("branchName")).toString();
        bool on = false;
        for (const core::ServerRecord &chosen : model.selectedBranches)
            on = on || chosen.objectId() == branch.objectId();
        ticked << on;
    }
    // The dialog answers by position, so the list is copied as it was when the labels were made;
    // the model's list may have changed by the time the user applies.
    const QList<core::ServerRecord> branches = model.brachList;
    QPointer<CoreReportFiltersWidget> self(this);
    openTickDialog(this, txt("sube_filtresi"), labels, ticked, [self, branches](QList<bool> state) {
        if (!self)
            return;
        QList<core::ServerRecord> chosen;
        // With branches A, B, C and the state true, false, true this collects A and C. The second
        // bound guards against an answer shorter than the list.
        for (qsizetype index = 0; index < branches.size() && index < state.size(); ++index) {
            if (state.at(index))
                chosen << branches.at(index);
        }
        self->applyBranches(chosen);
    });
}

// Works like openBranchDialog(), but with names: labels are translated for the user while the raw
// column names are kept at the same positions. The result follows the order of allColumns, not the
// order of ticking.
void CoreReportFiltersWidget::openColumnDialog()
{
    if (!m_engine || !m_engine->model())
        return;
    const CoreReportModel &model = *m_engine->model();
    QStringList labels;
    QStringList names;
    QList<bool> ticked;
    for (const AutoReportColumn &column : model.allColumns) {
        names << column.name;
        labels << formedText(QLatin1String("fil_"), column.name);
        ticked << model.selectedColumns.contains(column.name);
    }
    QPointer<CoreReportFiltersWidget> self(this);
    openTickDialog(this, txt("alan_filtresi"), labels, ticked, [self, names](QList<bool> state) {
        if (!self)
            return;
        QStringList chosen;
        for (qsizetype index = 0; index < names.size() && index < state.size(); ++index) {
            if (state.at(index))
                chosen << names.at(index);
        }
        self->applyColumns(chosen);
    });
}

// Which controls appear follows from dateFilter: "onedate" gives one field, "twodate" two,
// "mounth" the month menu and two fields, "all" none but the kind menu. A change of kind therefore
// changes the shape key and builds a new bar.
void CoreReportFiltersWidget::addDateControls(QLayout *row)
{
    CoreReportModel &model = *m_engine->model();
    // Gates the quick buttons, the kind menu and the month menu. With showOnlySingleTime these go,
    // but the single date field can still appear.
    const bool kindsShown = !model.disableTimeSelect && !model.showOnlySingleTime;
    if (kindsShown && model.dateFilter != QLatin1String("all")) {
        QStringList keys{QStringLiteral("gecmis_7_gun"), QStringLiteral("dun"),
                         QStringLiteral("bugun")};
        if (model.gelecekTarihSecimi)
            keys << QStringLiteral("yarin") << QStringLiteral("gelecek_7_gun");
        for (const QString &key : keys) {
            auto *button = textButton(core::Lang::txt(key), key, nullptr);
            connect(button, &QPushButton::clicked, this, [this, key] { pressQuickRange(key); });
            row->addWidget(button);
        }
    }
    if (kindsShown) {
        QList<widget::SDropDownModel> kinds;
        for (const QString &kind : dateKinds(model.hideAllDateSelect))
            kinds << widget::SDropDownModel{kind, formedText(QLatin1String("f_"), kind)};
        auto *dropDown = new widget::SDropDown(
            kinds,
            [this](std::optional<widget::SDropDownModel> chosen) {
                if (chosen)
                    chooseDateKind(chosen->objectId);
            },
            model.dateFilter);
        m_kindDrop = dropDown;
        row->addWidget(labelled(QStringLiteral("tarih_turu"), dropDown, 160));
    }
    const QDateTime first(QDate(1900, 1, 1), QTime(0, 0));
    // A fixed last year would lock future periods out of the filters once it is near; the date
    // fields everywhere else run a century ahead.
    const QDateTime last(m_clock().date().addYears(100), QTime(0, 0));
    // Captures by reference because it is used only inside this call. The controllers belong to
    // the model; their addresses are in the shape key, so a replaced controller gets new fields.
    const auto dateField = [&](const QString &labelKey, widget::TextController *controller,
                               widget::SDateInput::OnChange onPick) {
        widget::SDateInputOptions options;
        options.type = QStringLiteral("date");
        options.controller = controller;
        options.firstDate = first;
        options.lastDate = last;
        auto *field = new widget::SDateInput(std::move(onPick), options);
        // Digits and separators run left to right in right-to-left text too.
        if (QLineEdit *edit = field->lineEdit())
            edit->setLayoutDirection(Qt::LeftToRight);
        row->addWidget(labelled(labelKey, field, 150));
    };
    // The single field shares the start date's controller, which is enough since pickSingleDate()
    // puts both ends on the same day.
    if (!model.disableTimeSelect && model.dateFilter == QLatin1String("onedate")) {
        dateField(QStringLiteral("tarih"), model.startDateText.get(),
                  [this](const QDateTime &picked) { pickSingleDate(picked); });
    }
    if (kindsShown && model.dateFilter == QLatin1String("mounth")) {
        QList<widget::SDropDownModel> months;
        // The ids "1" to "12" are exactly what chooseMonth() accepts and what chooseDateKind()
        // stores for the current month.
        for (int month = 1; month <= 12; ++month)
            months << widget::SDropDownModel{
                QString::number(month), formedText(QLatin1String("f_"), QString::number(month))};
        auto *dropDown = new widget::SDropDown(
            months,
            [this](std::optional<widget::SDropDownModel> chosen) {
                if (chosen)
                    chooseMonth(chosen->objectId);
            },
            model.selectedMount);
        dropDown->setObjectName(QStringLiteral("monthDropDown"));
        m_monthDrop = dropDown;
        // This menu has no label box and so sets its own size instead of taking kControlHeight.
        dropDown->setFixedSize(120, 35);
        row->addWidget(dropDown);
    }
    // A month fills both fields with its range, which can then be narrowed: picking another start
    // date keeps the end date and the kind "mounth".
    if (model.dateFilter == QLatin1String("twodate") ||
        model.dateFilter == QLatin1String("mounth")) {
        dateField(QStringLiteral("baslama_tarih"), model.startDateText.get(),
                  [this](const QDateTime &picked) { pickStartDate(picked); });
        dateField(QStringLiteral("bitis_tarih"), model.endDateText.get(),
                  [this](const QDateTime &picked) { pickEndDate(picked); });
    }
}

QToolButton *stripIconButton(const QString &name, const QString &icon, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    // The icon is drawn in the text colour of this moment; a button that lives through a theme
    // change keeps the old colour, so its owner has to make it anew.
    button->setIcon(tmpl::MaterialIcon::icon(icon, widget::style::scheme().textColor(), kIconSize));
    button->setIconSize(QSize(kIconSize, kIconSize));
    return button;
}

QToolButton *CoreReportFiltersWidget::iconButton(const QString &name, const QString &icon,
                                                 QWidget *parent) const
{
    return stripIconButton(name, icon, parent);
}

// The open state lives in the model, and this button is made anew when it changes. What the
// previous button showed is kept in m_leftFilterShownOpen, which outlives the buttons.
QWidget *CoreReportFiltersWidget::leftFilterToggle(QWidget *parent)
{
    ReportNotifier &engine = *m_engine;
    const bool open = engine.model()->leftFilterOpen;
    const widget::SchemeColors colours = widget::style::scheme();
    const QColor colour = open ? colours.primary : QColor(Qt::gray);
    auto *toggle = new QToolButton(parent);
    toggle->setObjectName(QStringLiteral("leftFilterToggle"));
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle->setText(txt("filtreler"));
    toggle->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("view_sidebar"), colour, kIconSize));
    toggle->setIconSize(QSize(kIconSize, kIconSize));
    toggle->setToolTip(open ? txt("gizle") : txt("goster"));
    // The bar is built anew when the state changes; the new toggle turns its icon in when it
    // differs from the one it last showed.
    const bool changed = m_leftFilterShownOpen && *m_leftFilterShownOpen != open;
    m_leftFilterShownOpen = open;
    if (changed) {
        const QPixmap glyph = tmpl::MaterialIcon::pixmap(QStringLiteral("view_sidebar"), colour,
                                                         kIconSize, toggle->devicePixelRatioF());
        auto *turn = new QVariantAnimation(toggle);
        turn->setObjectName(QStringLiteral("leftFilterIconTurn"));
        // Opening and closing turn in opposite directions, and both end at 0, the upright icon set
        // above.
        turn->setStartValue(open ? -180.0 : 180.0);
        turn->setEndValue(0.0);
        turn->setDuration(200);
        turn->setEasingCurve(QEasingCurve::OutCubic);
        connect(turn, &QVariantAnimation::valueChanged, toggle,
                [toggle, glyph](const QVariant &angle) {
                    // A turned square needs a larger box: a glyph of 20 pixels at 45 degrees comes
                    // out about 28 wide, so 4 are cut off each side. Without the crop the icon
                    // would seem to shrink and grow while it turns.
                    QTransform rotation;
                    rotation.rotate(angle.toDouble());
                    QPixmap turned = glyph.transformed(rotation, Qt::SmoothTransformation);
                    // Keep the icon's box: crop the rotated square back to the glyph's size.
                    const QRect box((turned.width() - glyph.width()) / 2,
                                    (turned.height() - glyph.height()) / 2, glyph.width(),
                                    glyph.height());
                    turned = turned.copy(box);
                    // Sizes here are in device pixels; the ratio makes the cropped picture count
                    // as the glyph's logical size again on a scaled screen.
                    turned.setDevicePixelRatio(glyph.devicePixelRatio());
                    toggle->setIcon(QIcon(turned));
                });
        turn->start(QAbstractAnimation::DeleteWhenStopped);
    }
    toggle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    toggle->setCheckable(true);
    toggle->setChecked(open);
    QFont font = toggle->font();
    font.setPointSize(12);
    font.setWeight(QFont::DemiBold);
    toggle->setFont(font);
    // HexArgb keeps the 12 percent opacity in the text; the default name() would drop the alpha
    // and give the full colour.
    const QString tint =
        open ? widget::style::withOpacity(colours.primary, 0.12).name(QColor::HexArgb)
             : QStringLiteral("transparent");
    // The closed state keeps a transparent border of the same width, so the label does not shift
    // when the border gets its colour.
    toggle->setStyleSheet(
        QStringLiteral("QToolButton { color: %1; background: %2; border: 1px solid "
                       "%3; border-radius: 6px; padding: 2px 8px; }")
            .arg(colour.name(), tint, open ? colour.name() : tint));
    // Flips the value the model has at the click instead of the one seen at build time, then
    // notifies, as an edit to the model alone would go unnoticed.
    connect(toggle, &QToolButton::clicked, &engine, [target = QPointer<ReportNotifier>(&engine)] {
        if (!target || !target->model())
            return;
        target->model()->leftFilterOpen = !target->model()->leftFilterOpen;
        target->notifyListeners();
    });
    return toggle;
}

// While a stream runs the ring stands in the button's place, so no export can be started from the
// strip until the rows are in. The same condition is in the shape key, which brings the button
// back afterwards.
QWidget *CoreReportFiltersWidget::exportControl(QWidget *parent)
{
    ReportNotifier &engine = *m_engine;
    if (engine.streamMode && engine.streamRunning) {
        auto *busy = new BusyRing(widget::style::scheme().textColor(), parent);
        busy->setObjectName(QStringLiteral("exportBusy"));
        return busy;
    }
    QToolButton *exportButton =
        iconButton(QStringLiteral("export"), QStringLiteral("download"), parent);
    // The export flow may still be running after the strip or the engine is gone, so it gets
    // guarded pointers instead of `this`.
    QPointer<QWidget> context(this);
    QPointer<ReportNotifier> target(&engine);
    connect(exportButton, &QToolButton::clicked, this, [context, target] {
        core::fireAndForget(runExportChoice(context, target), "report export");
    });
    return exportButton;
}

void CoreReportFiltersWidget::rebuild()
{
    // Cleared first, so that a change reported while the bar is being built schedules another
    // build and is not lost.
    m_rebuildPending = false;
    if (!m_engine || !m_engine->model())
        return;
    // Has to come before shapeKey(): it may fill the branch list, which is part of the key.
    takeBranchSource();
    // Queries and most notifications change nothing of the bar's controls but their values:
    // those follow in place, and the bar is built anew only when its shape changes.
    QStringList shape = shapeKey();
    if (m_content && shape == m_builtShape) {
        updateInPlace();
        return;
    }
    m_builtShape = std::move(shape);
    // The old controls still exist at this point, so these pointers would not clear themselves; a
    // control absent from the new bar would otherwise be updated in the old one.
    m_genderDrop.clear();
    m_branchDrop.clear();
    m_limitDrop.clear();
    m_kindDrop.clear();
    m_monthDrop.clear();
    m_branchBox.clear();
    m_columnBox.clear();
    ReportNotifier &engine = *m_engine;
    CoreReportModel &model = *engine.model();
    // Remembers the width class this bar is made for; resizeEvent() compares against it.
    m_compact = tmpl::Template::isMobileView(this);
    const widget::SchemeColors colours = widget::style::scheme();
    const QColor textColour = colours.textColor();

    // The new bar is filled completely before the old one is taken out, since the extra filters
    // have to move across while both exist.
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("reportFilterBar"));
    QPalette palette = content->palette();
    palette.setColor(QPalette::WindowText, textColour);
    content->setPalette(palette);
    auto *bar = new QHBoxLayout(content);
    // One line of labelled fields fills the strip's one-line height.
    bar->setContentsMargins(4, 6, 4, 6);
    bar->setSpacing(kGap);
    // On mobile widths the buttons drop their inner spacing and shrink to their icons.
    const auto compact = [this](QAbstractButton *button, QSize least) {
        if (!m_compact)
            return;
        button->setMinimumSize(least);
        button->setContentsMargins(0, 0, 0, 0);
        button->setStyleSheet(QStringLiteral("padding: 0px;"));
    };
    if (model.leadingButton && !core::AppContext::instance().webViewMode) {
        // Back points towards the start: to the right in right-to-left text.
        QToolButton *back =
            iconButton(QStringLiteral("back"),
                       layoutDirection() == Qt::RightToLeft ? QStringLiteral("arrow_forward")
                                                            : QStringLiteral("arrow_back"),
                       content);
        compact(back, QSize(40, 5));
        connect(back, &QToolButton::clicked, this, &CoreReportFiltersWidget::backRequested);
        bar->addWidget(back);
    }

    // The toggles stay pinned at the start, the export and list buttons at the end; the filters
    // between them wrap into as many lines as the width needs.
    QList<QWidget *> toggles;
    if (!model.checkItems.isEmpty()) {
        QToolButton *toggle = iconButton(QStringLiteral("checkItemsToggle"),
                                         engine.showCheckItems ? QStringLiteral("filter_list")
                                                               : QStringLiteral("filter_list_off"),
                                         content);
        toggle->setCheckable(true);
        toggle->setChecked(engine.showCheckItems);
        connect(toggle, &QToolButton::clicked, &engine, &ReportNotifier::toggleExtraCheckItems);
        toggles << toggle;
    }
    if (engine.chartBuilder && engine.ready) {
        QToolButton *chart = iconButton(
            QStringLiteral("chartToggle"),
            engine.chartMode ? QStringLiteral("pie_chart") : QStringLiteral("list"), content);
        compact(chart, QSize(50, 5));
        // The target view is fixed at build time. chartMode is in the shape key, so after the
        // switch a new button with the opposite target replaces this one.
        const bool next = !engine.chartMode;
        connect(chart, &QToolButton::clicked, &engine,
                [target = QPointer<ReportNotifier>(&engine), next] {
                    if (target)
                        target->setChartView(next);
                });
        toggles << chart;
    }
    for (QWidget *toggle : std::as_const(toggles))
        bar->addWidget(toggle);

    // Before the engine is ready the bar holds only the back button and the check item toggle, as
    // far as the model asks for them.
    if (engine.ready) {
        auto *rowWidget = new QWidget(content);
        rowWidget->setObjectName(QStringLiteral("filterRow"));
        auto *row = new widget::FlowLayout(rowWidget, kGap, 2);
        row->setContentsMargins(0, 0, 0, 0);
        if (model.leftFilterContent)
            row->addWidget(leftFilterToggle(rowWidget));
        if (model.branchAlwaysFirst)
            addBranchFilter(row);
        for (const QPointer<QWidget> &filter : std::as_const(m_extraFilters)) {
            if (!filter)
                continue;
            filter->setParent(rowWidget);
            // setParent() hides a widget, so each moved filter must be shown again explicitly.
            filter->show();
            row->addWidget(filter);
        }
        if (model.showGenderFilter) {
            const QList<widget::SDropDownModel> genders{{QStringLiteral("all"), txt("hepsi")},
                                                        {QStringLiteral("kadin"), txt("kadin")},
                                                        {QStringLiteral("erkek"), txt("erkek")}};
            auto *dropDown = new widget::SDropDown(
                genders,
                [this](std::optional<widget::SDropDownModel> chosen) {
                    if (chosen)
                        chooseGender(chosen->objectId);
                },
                model.gender);
            m_genderDrop = dropDown;
            row->addWidget(labelled(QStringLiteral("cinsiyet"), dropDown, 120));
        }
        if (!model.branchAlwaysFirst)
            addBranchFilter(row);
        // Page size has no meaning for a chart, so the menu goes while one is shown.
        if (!model.hiddenPaginate && !engine.chartMode) {
            QList<widget::SDropDownModel> sizes;
            for (const QString &size : pageSizes(model.hideAllSelect))
                sizes << widget::SDropDownModel{
                    size, size == QLatin1String("all") ? txt("hepsi") : size + u' ' + txt("adet")};
            auto *dropDown = new widget::SDropDown(
                sizes,
                [this](std::optional<widget::SDropDownModel> chosen) {
                    if (chosen)
                        chooseListLimit(chosen->objectId);
                },
                model.listLimit);
            m_limitDrop = dropDown;
            row->addWidget(labelled(QStringLiteral("sayfada_goster"), dropDown, 120));
        }
        addDateControls(row);
        if (model.autoColumns && !model.hideAlanFilteresi) {
            m_columnBox = dropBox(QStringLiteral("columnBox"), columnBoxText(model),
                                  &CoreReportFiltersWidget::openColumnDialog);
            row->addWidget(labelled(QStringLiteral("alan_filtresi"), m_columnBox, 120));
        }
        // The strip's own colour shows through the row.
        rowWidget->setAutoFillBackground(false);
        // The stretch of 1 gives the filters all spare width, which pushes the export and list
        // buttons to the end.
        bar->addWidget(rowWidget, 1);

        if (model.printActive)
            bar->addWidget(exportControl(content));
        auto *list = new QPushButton(content);
        list->setObjectName(QStringLiteral("listele"));
        list->setIcon(
            tmpl::MaterialIcon::icon(QStringLiteral("refresh"), colours.onPrimary, kIconSize));
        list->setIconSize(QSize(kIconSize, kIconSize));
        list->setToolTip(txt("listele"));
        if (!m_compact)
            list->setText(txt("listele"));
        compact(list, QSize(40, 0));
        // The only control here that asks for data: the filters change the model, and this press
        // runs the query with it.
        connect(list, &QPushButton::clicked, &engine, &ReportNotifier::fetch);
        bar->addWidget(list);
    } else {
        bar->addStretch(1);
    }

    // Extra filters were moved into the new row above; the old bar can go.
    if (m_content) {
        // When the engine is not ready no filter row was made, so the extra filters still sit in
        // the old bar. They are taken back to the strip and hidden, or they would be deleted along
        // with that bar.
        for (const QPointer<QWidget> &filter : std::as_const(m_extraFilters)) {
            if (filter && filter->parent() != nullptr && m_content->isAncestorOf(filter)) {
                filter->hide();
                filter->setParent(this);
            }
        }
        m_outer->removeWidget(m_content);
        widget::retireWidget(m_content);
    }
    m_content = content;
    m_outer->addWidget(content);
}

void CoreReportFiltersWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only crossing the mobile limit needs a new bar; at other widths the flow layout wraps the
    // filters by itself.
    if (tmpl::Template::isMobileView(this) != m_compact)
        scheduleRebuild();
}

void CoreReportFiltersWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The back arrow points the other way; a new language gives every text anew.
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::LanguageChange)
        scheduleFullRebuild();
}

void CoreReportFiltersWidget::paintEvent(QPaintEvent *)
{
    paintFilterStrip(*this);
}

// Returns at once; the answer comes through `onApply`, one flag per label in the same order, and
// only if the apply button is pressed. Closing the dialog in any other way calls nothing.
void openTickDialog(QWidget *parent, const QString &title, const QStringList &labels,
                    const QList<bool> &ticked, std::function<void(QList<bool>)> onApply)
{
    auto *dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("reportTickDialog"));
    // The dialog frees itself on closing, so no caller keeps a pointer to it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    auto *layout = new QVBoxLayout(dialog);
    QList<QCheckBox *> boxes;
    for (qsizetype index = 0; index < labels.size(); ++index) {
        auto *box = new QCheckBox(labels.at(index), dialog);
        // A `ticked` list shorter than the labels is allowed: three labels with one true give the
        // first box ticked and two empty.
        box->setChecked(index < ticked.size() && ticked.at(index));
        layout->addWidget(box);
        boxes << box;
    }
    auto *apply = new QPushButton(txt("uygula"), dialog);
    apply->setObjectName(QStringLiteral("uygula"));
    layout->addWidget(apply);
    // The callback must be set, as it is called unchecked. It runs before accept(), while the
    // dialog still exists.
    QObject::connect(apply, &QPushButton::clicked, dialog, [dialog, boxes, onApply] {
        QList<bool> state;
        for (QCheckBox *box : boxes)
            state << box->isChecked();
        onApply(state);
        dialog->accept();
    });
    dialog->open();
}

// Shares the rule of columnBoxText(): nothing chosen means everything permitted. Two chosen
// branches pass "2" as the text's count.
QString branchBoxText(const QList<core::ServerRecord> &chosen)
{
    return chosen.isEmpty()
               ? txt("tum_yetkili_subeler")
               : core::Lang::txt(QStringLiteral("secili_sube_sayisi"),
                                 {{QStringLiteral("count"), QString::number(chosen.size())}});
}

void setDropBoxText(QPushButton *button, const QString &text)
{
    // The comparison uses the text with its arrow, because that is what the button holds; the bare
    // text would never match.
    const QString shown = text + QStringLiteral(" \u25BE");
    if (button->text() != shown)
        button->setText(shown);
    // The box has a fixed width, so the tooltip offers the whole text, without the arrow.
    button->setToolTip(text);
}

// Returned without a parent or a click handler; the caller supplies both.
QPushButton *dropBoxButton(const QString &name, const QString &text)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    setDropBoxText(button, text);
    QFont font = button->font();
    font.setPointSize(10);
    button->setFont(font);
    return button;
}

// To be called from the strip's own paintEvent(), as Qt allows painting on a widget only there.
// Later fills cover earlier ones, so the background must come first and the borders last.
void paintFilterStrip(QWidget &strip)
{
    const widget::SchemeColors colours = widget::style::scheme();
    QPainter painter(&strip);
    const QRect area = strip.rect();
    painter.fillRect(area, colours.primaryContainerOrPrimary());
    // The elevation: a soft shade along the bottom edge, inside the bar.
    QLinearGradient shade(0, area.bottom() - kEdge - 4, 0, area.bottom() - kEdge);
    shade.setColorAt(0, Qt::transparent);
    shade.setColorAt(1, widget::style::withOpacity(colours.shadowOrBlack(), 0.12));
    // In a strip 60 high bottom() is 59, so the shade covers rows 52 to 55 and the lower border
    // rows 57 to 59.
    painter.fillRect(QRect(0, area.bottom() - kEdge - 4, area.width(), 4), shade);
    painter.fillRect(QRect(0, 0, area.width(), kEdge), colours.primary);
    painter.fillRect(QRect(0, area.height() - kEdge, area.width(), kEdge), colours.primary);
    // These borders use the constants that the constructor gives the layout as margins, so the
    // controls never cover them.
    painter.fillRect(QRect(area.width() - kThickEdge, 0, kThickEdge, area.height()),
                     colours.primary);
}

} // namespace report
