#pragma once

// The bar over the locker lists: the strip of a report page's filters, with back at the start,
// the page's own controls after it and "listele" at the end.

#include "report/export/report_export.h"

#include <QList>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QVBoxLayout;
class QPushButton;

namespace recordlist {
class RecordListPage;
}

namespace cabinet {

class ListStrip final : public QWidget
{
    Q_OBJECT
public:
    //! `controls` stand after back in their order; "listele" runs `list`.
    ListStrip(QList<QWidget *> controls, std::function<void()> list, QWidget *parent = nullptr);

    //! Puts `controls` in place of the ones shown (the old ones are deleted later).
    void setControls(QList<QWidget *> controls);
    //! The export button before "listele", as a report's strip holds it: it asks for Excel or
    //! the printout and for the rows shown or every row, and exports what `rows` gives.
    void addExport(std::function<report::ReportOutput(report::RowScope scope)> rows);

signals:
    void backRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    //! On mobile widths back and "listele" shrink to their icons, as on a report's strip.
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_row = nullptr;
    QHBoxLayout *m_bar = nullptr;
    QPushButton *m_listButton = nullptr;
    QWidget *m_back = nullptr;
    bool m_compact = false;
    QList<QWidget *> m_controls;
};

//! Lays `page` out as a locker list stands: `strip` over `table` (the kit's page `list` in its
//! frame) over the count line; the column, for what goes under it.
QVBoxLayout *layOutList(QWidget &page, ListStrip *strip, QWidget *table,
                        recordlist::RecordListPage &list);

//! `control` under the small text of `labelKey`, `width` wide, as a report's filters stand.
QWidget *labelledControl(const QString &labelKey, QWidget *control, int width);

//! The line under a list that tells how many records it holds ("totalCount": "toplam <n>
//! adet_veri_bulundu"), kept up to date with `page`; hidden while it loads or has none.
QWidget *countLine(recordlist::RecordListPage &page);

} // namespace cabinet
