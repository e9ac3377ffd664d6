#pragma once

// The three figures over the special codes and the templates (every record, the active ones,
// the removed ones) and, for those who may add, the add button above them. Side by side from
// the medium width up; on narrow windows the total takes a row and the other two share the
// next.

#include <QFrame>
#include <QString>

class QGridLayout;
class QLabel;
class QPushButton;

namespace evraktakip {

class KayitSayilari final : public QFrame
{
    Q_OBJECT
public:
    struct Captions
    {
        QString total;
        QString active;
        QString removed;
        //! The add button's key; empty: none.
        QString add;
        //! The total's glyph.
        QString icon;
    };

    explicit KayitSayilari(const Captions &captions, QWidget *parent = nullptr);

    //! The add button; null without one.
    QPushButton *addButton() const { return m_add; }
    void setCounts(qsizetype total, qsizetype active, qsizetype removed);
    QString totalText() const;
    QString activeText() const;
    QString removedText() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *figure(const QString &icon, const QColor &color, const QString &caption,
                    QLabel **number);
    void place(bool narrow);

    QGridLayout *m_grid = nullptr;
    QWidget *m_figures[3] = {};
    QLabel *m_numbers[3] = {};
    QPushButton *m_add = nullptr;
    bool m_narrow = false;
};

} // namespace evraktakip
