#pragma once

// The on/off switch of the membership settings dialogs.

#include <QAbstractButton>
#include <functional>

namespace abonelik {

//! A painted on/off switch that keeps no state of its own: a click asks for the other position
//! through `onToggle`, and the owner shows the position it stored with `setOn`.
class OnOffSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    OnOffSwitch(bool on, std::function<void(bool)> onToggle, QWidget *parent = nullptr);

    bool isOn() const { return m_on; }
    void setOn(bool on);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_on;
};

} // namespace abonelik
