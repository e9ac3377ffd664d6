#pragma once

#include "core/model/server_record.h"
#include "report/filter/report_date_range.h"
#include "widget/branch/branch_notifier.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QHBoxLayout;
class QPushButton;
class QLayout;
class QToolButton;

namespace widget {
class SDropDown;
}

namespace report {

//! How a filter control stands under its label (see labelledFilter).
struct FilterSize
{
    int width = 0;        //!< the box's fixed width; 0 leaves it free
    int minimumWidth = 0; //!< the box's least width; 0 sets none
    //! The control takes the height of the filter panel's own controls.
    bool panelHeight = false;
    //! The label in the panel's small type (a list table's filters keep the default size).
    bool smallLabel = true;
    //! The label stands before the control on one line, as in a page's app bar, instead of
    //! above it.
    bool beside = false;
    int controlWidth = 0; //!< the control's fixed width; 0 leaves it free
};

//! A page's filter control with the text of `labelKey` above it (or before it), as the filter
//! panel's own filters stand; the box is named `labelKey`.
QWidget *labelledFilter(const QString &labelKey, QWidget *control, FilterSize size = {});

//! A dialog of tick boxes for `labels` (ticked as `ticked`) with "uygula", which tells
//! `onApply` the boxes' state; closing it otherwise changes nothing. Opened without a nested
//! event loop.
void openTickDialog(QWidget *parent, const QString &title, const QStringList &labels,
                    const QList<bool> &ticked, std::function<void(QList<bool>)> onApply);

//! The text of the branch box: "tum_yetkili_subeler" with none chosen, else how many are.
QString branchBoxText(const QList<core::ServerRecord> &chosen);
//! A button that reads as a drop-down box showing `text`, named `name`; it opens what its
//! clicked signal is connected to.
QPushButton *dropBoxButton(const QString &name, const QString &text);
//! Shows `text` on a drop box (and as its tooltip) unless it already does.
void setDropBoxText(QPushButton *button, const QString &text);

//! A flat icon button of the filter panel's strip (back, export, the toggles), named `name`.
QToolButton *stripIconButton(const QString &name, const QString &icon, QWidget *parent = nullptr);

//! Paints `strip` as the filter panel's strip: its tint, the shade along its bottom and the
//! primary edges on top, at the bottom and at its right end. From its paint event.
void paintFilterStrip(QWidget &strip);

class ReportNotifier;

//! The filter bar at the top of a report page: branch, gender, page size, date range and column
//! filters, the page's own filters and the list, export, chart and check-list buttons. Every
//! control writes the engine's model; only the list button and the chart toggle query. The
//! filters wrap into more lines where the width is short, the bar growing with them, so every
//! field stays whole; the toggles and the export and list buttons stay pinned at its ends.
class CoreReportFiltersWidget : public QWidget
{
    Q_OBJECT
public:
    CoreReportFiltersWidget(ReportNotifier &engine, QList<QWidget *> extraFilters = {},
                            QWidget *parent = nullptr);
    ~CoreReportFiltersWidget() override;

    //! The clock of the date actions (local time).
    void setClock(Clock clock) { m_clock = std::move(clock); }
    //! Where the first build takes the branch list and the current branch from.
    void setBranchSource(widget::BranchNotifier *branches);
    //! Takes the branch list and the current branch from the branch source into the model now,
    //! once (the first build would otherwise do it on the next turn of the event loop). The page
    //! calls it before its first query, so that the query carries the current branch.
    void takeBranchSource();
    //! Replaces the page's own filter controls (the panel takes them over).
    void setExtraFilters(QList<QWidget *> extraFilters);

    //! The page sizes offered, "all" last unless hidden.
    static QStringList pageSizes(bool hideAll);
    //! The date kinds offered, "all" first unless hidden.
    static QStringList dateKinds(bool hideAll);

    // What the controls do; each is a filter change and so returns the report to its first page.
    void chooseDateKind(const QString &kind);
    void pressQuickRange(const QString &key);
    void chooseMonth(const QString &month);
    void pickSingleDate(const QDateTime &picked);
    void pickStartDate(const QDateTime &picked);
    //! The picked day's end, 23:59:59.999, like every other way of setting the end.
    void pickEndDate(const QDateTime &picked);
    void chooseListLimit(const QString &limit);
    void chooseGender(const QString &gender);
    void chooseBranch(std::optional<core::ServerRecord> branch);
    //! Replaces the ticked branches (the branch dialog's "uygula").
    void applyBranches(QList<core::ServerRecord> branches);
    //! Replaces the chosen columns (the column dialog's "uygula").
    void applyColumns(QStringList names);

    //! Brings the bar up to date now instead of on the next turn of the event loop: built anew
    //! when the set of controls it shows changed, otherwise its controls take the model's values
    //! in place.
    void rebuild();

signals:
    //! The back button was pressed: the host closes its page.
    void backRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void scheduleRebuild();
    //! A full build on the next update (theme, extra filters), whatever the shape.
    void scheduleFullRebuild();
    //! Everything that decides which controls the bar holds and how they are drawn.
    QStringList shapeKey() const;
    //! Gives the controls of the current bar the model's values.
    void updateInPlace();
    QToolButton *iconButton(const QString &name, const QString &icon, QWidget *parent) const;
    QWidget *leftFilterToggle(QWidget *parent);
    QWidget *exportControl(QWidget *parent);
    QPushButton *dropBox(const QString &name, const QString &text,
                         void (CoreReportFiltersWidget::*open)());
    void filterChanged();
    void setRange(const DateRange &range, bool start, bool end);
    void addDateControls(QLayout *row);
    void addBranchFilter(QLayout *row);
    void openBranchDialog();
    void openColumnDialog();

    QPointer<ReportNotifier> m_engine;
    QList<QPointer<QWidget>> m_extraFilters;
    Clock m_clock = systemNow;
    QPointer<widget::BranchNotifier> m_branches;
    bool m_firstBuildDone = false;
    bool m_rebuildPending = false;
    QWidget *m_content = nullptr;
    QHBoxLayout *m_outer = nullptr;
    //! Mobile widths: the buttons shrink to their icons.
    bool m_compact = false;
    //! The left-filter state the toggle was last built for; a change turns its icon.
    std::optional<bool> m_leftFilterShownOpen;
    //! The shape the current bar was built for; empty when the next update must build.
    QStringList m_builtShape;
    // The controls whose values follow the model in place.
    QPointer<widget::SDropDown> m_genderDrop;
    QPointer<widget::SDropDown> m_branchDrop;
    QPointer<widget::SDropDown> m_limitDrop;
    QPointer<widget::SDropDown> m_kindDrop;
    QPointer<widget::SDropDown> m_monthDrop;
    QPointer<QPushButton> m_branchBox;
    QPointer<QPushButton> m_columnBox;
};

} // namespace report
