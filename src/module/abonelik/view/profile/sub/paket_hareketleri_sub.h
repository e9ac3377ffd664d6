#pragma once

// `PaketHareketleriSub`: the first page of a member package's detail page. It changes nothing:
// above, the package's figures as tiles (dates, the days left, the sessions, the freeze and
// session-cancel allowances used, the identifiers); below, the package's movements
// (`PaketHareketleri`), whose list scrolls on its own so that a long history stays quick. The
// movements are asked for at once, beside the record; a failed record shows "paket_bulunamdi".

#include "module/abonelik/view/profile/sub/package_sub_page.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace abonelik {

class PaketHareketleri;

//! One figure tile of the summary.
struct SummaryTile
{
    QString icon;
    //! The translation key of the label.
    QString labelKey;
    QString value;
    //! Tinted with this colour (its value in it) when set.
    std::optional<QColor> highlight;
    //! The value can be selected and copied.
    bool selectable = false;
};

namespace package_summary {
//! The colours of the days-left tile: orange before the start, red at 10 whole days or fewer
//! (and after the end), green above.
QColor notStartedColor();
QColor fewDaysColor();
QColor manyDaysColor();
//! The tiles of `pack` at `now`, in the page's order; frozen packages have no end tile, session
//! packages add the sessions left and the session-cancel allowance.
QList<SummaryTile> summaryTiles(const MemberPackage &pack, const QDateTime &now);
} // namespace package_summary

class PaketHareketleriSub : public PackageSubPage
{
    Q_OBJECT
public:
    explicit PaketHareketleriSub(QString userPackId, QWidget *parent = nullptr);
    ~PaketHareketleriSub() override;

    PaketHareketleri *movements() const { return m_movements; }
    //! The tiles shown now (empty while no record is held).
    const QList<SummaryTile> &shownTiles() const { return m_tiles; }

private:
    void recordFetched() override;
    void sync();

    PaketHareketleri *m_movements = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_summaryHost = nullptr;
    QVBoxLayout *m_summaryColumn = nullptr;
    QLabel *m_notFound = nullptr;
    QList<SummaryTile> m_tiles;
};

} // namespace abonelik
