#pragma once

#include "widget/style/icons.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QTimer;

namespace brinvale {

//! One permission toggle of the staff permission editor, for one key of the edited user.
//! The checkbox form paints itself (the panel tab may hold a thousand of them); the gradient
//! form is a button with the active or inactive text beside it. `setState` changes the look in
//! place; a tap reports the key and whether it was held.
class AuthorityToggle : public QWidget
{
    Q_OBJECT
public:
    enum class Form { checkbox, gradient };

    struct Face
    {
        QString key;
        //! Translation key of the label.
        QString labelKey;
        Form form = Form::checkbox;
        widget::IconData icon{};
        QColor iconColor{};
        //! Translation key of the orange line under the label; empty: none.
        QString warningKey{};
        //! Gradient form: the texts beside the button.
        QString activeText{};
        QString inactiveText{};
        //! Gradient form: a tap only removes a held key.
        bool isFullButton = false;
        //! Space before the row, mirrored under right-to-left.
        int indent = 0;
    };
    using OnTap = std::function<void(const QString &key, bool held)>;

    AuthorityToggle(Face face, OnTap onTap, QWidget *parent = nullptr);

    const QString &key() const { return m_face.key; }
    const Face &face() const { return m_face; }
    bool held() const { return m_held; }
    bool pending() const { return m_pending; }
    //! The translated label as shown.
    QString labelText() const { return m_label; }
    //! Changes the look; nothing is rebuilt when nothing changed.
    void setState(bool held, bool pending);
    //! What a tap does: reports the key (not for a full-module button that is not held).
    void tap();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildGradient();
    void updateSpinner();

    Face m_face;
    OnTap m_onTap;
    QString m_label;
    QString m_warning;
    bool m_held = false;
    bool m_pending = false;
    int m_spinAngle = 0;
    QTimer *m_spinTimer = nullptr;
    // Gradient form
    QHBoxLayout *m_row = nullptr;
    QWidget *m_button = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_sideText = nullptr;
};

} // namespace brinvale
