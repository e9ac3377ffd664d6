#pragma once

#include <QDialog>
#include <QVariant>

class QVBoxLayout;

namespace core {

//! A modal card over a dimmed copy of the window: the frame of every framework dialog.
//! `closeWith` ends it with a value; a tap outside the card closes it without one when
//! `dismissible`, and so does Escape.
class OverlayDialog : public QDialog
{
    Q_OBJECT
public:
    OverlayDialog(QWidget *window, bool dismissible);

    //! The card holding the dialog's content; lay it out through `cardLayout`.
    QWidget *card() const { return m_card; }
    QVBoxLayout *cardLayout() const { return m_cardLayout; }
    void setCardMaximumSize(const QSize &size);

    void closeWith(QVariant value);
    QVariant value() const { return m_value; }
    bool isDismissible() const { return m_dismissible; }
    //! Whether a tap outside (and Escape) closes it from now on: off while the dialog waits for
    //! an answer it must show.
    void setDismissible(bool dismissible) { m_dismissible = dismissible; }

protected:
    //! Sizes the card to its content within the window's margin and the maximum. The first fit
    //! of a shown dialog centres the card; later ones keep it centred across and its top edge
    //! (moved only as far as the window needs), so the card grows downward. `allowShrink` false
    //! keeps an open card from shrinking when its content changes.
    void fitCard(bool allowShrink = true);
    //! The next fit centres the card again: for a dialog whose whole view is replaced (a
    //! loader's new state), where nothing under the pointer is kept.
    void centreOnNextFit() { m_placed = false; }
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *m_card;
    QVBoxLayout *m_cardLayout;
    QVariant m_value;
    bool m_dismissible;
    //! Whether the card has been placed in a shown dialog.
    bool m_placed = false;
};

} // namespace core
