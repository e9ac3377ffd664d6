#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace tmpl {

struct ThemeData;

enum class AlertType { danger, info, warning };

//! The coloured notice box above forms and lists; the message is simple HTML.
class SAlert final : public QWidget
{
    Q_OBJECT
public:
    SAlert(const QString &message, AlertType type, QWidget *parent = nullptr);

    struct Colors
    {
        QColor text; // text and icon
        QColor background;
        QColor border;
    };
    //! The colours of a type under `theme`: the alert's own in light mode; in dark mode a box
    //! of the theme's error colour (a danger) or of the alert's own hue, over which the text is
    //! lightened until it reads, on the theme's page as on its surface.
    static Colors colors(AlertType type, const ThemeData &theme);
    //! The message wrapped in the box's style rules, as the label shows it.
    static QString styledHtml(const QString &message, const QColor &textColor);

    AlertType type() const { return m_type; }
    QString message() const { return m_message; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTheme();

    QString m_message;
    AlertType m_type;
    Colors m_colors;
    QLabel *m_icon = nullptr;
    QLabel *m_text = nullptr;
};

} // namespace tmpl
