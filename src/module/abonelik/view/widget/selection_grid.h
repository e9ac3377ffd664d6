#pragma once

// The tiles with a tick box that the package form chooses services, package groups and devices
// with: one tile per entry, three to a row from the small width class up, and the two buttons
// that choose every entry or none under them while there is an entry at all.

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QPushButton;

namespace abonelik {

//! One choosable entry: its id and the text its tile shows.
struct SelectionGridEntry
{
    QString id;
    QString text;
};

//! A flat tile: a ticked or empty box and the entry's text. Pressing it asks for a toggle;
//! the grid's owner decides and builds the grid again.
class SelectionTile : public QAbstractButton
{
    Q_OBJECT
public:
    SelectionTile(const QString &text, bool ticked, QWidget *parent = nullptr);
    bool isTicked() const { return m_ticked; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_ticked;
    bool m_hovered = false;
};

//! The grid of tiles. It keeps no choice of its own: the owner passes the chosen ids in.
class SelectionGrid : public QWidget
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void(const QString &id)> toggle;
        std::function<void()> selectAll;
        std::function<void()> clearAll;
    };

    SelectionGrid(const QList<SelectionGridEntry> &entries, const QStringList &chosen,
                  Actions actions, QWidget *parent = nullptr);

    const QList<SelectionTile *> &tiles() const { return m_tiles; }
    //! "tumunu_sec" and "tumunu_temizle"; null while there is no entry.
    QPushButton *selectAllButton() const { return m_selectAll; }
    QPushButton *clearAllButton() const { return m_clearAll; }

private:
    QList<SelectionTile *> m_tiles;
    QPushButton *m_selectAll = nullptr;
    QPushButton *m_clearAll = nullptr;
};

} // namespace abonelik
