#pragma once

#include <QWidget>

namespace widget {

//! A translucent dark layer with a spinner over the whole of its parent while a page waits for
//! the server: it follows the parent's size, stays on top of its siblings and takes every click
//! and key meant for what lies under it. Hidden at first.
class BusyLayer final : public QWidget
{
    Q_OBJECT
public:
    explicit BusyLayer(QWidget *parent);

    //! Shows (raised over the parent's other children) or hides the layer.
    void setBusy(bool busy);
    bool isBusy() const { return isVisibleTo(parentWidget()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace widget
