#pragma once

#include <QMainWindow>

class QLabel;
class QListWidget;

namespace shell {

//! The first window: the main navigation in its display order beside the content area.
class StartWindow final : public QMainWindow
{
    Q_OBJECT
public:
    explicit StartWindow(QWidget *parent = nullptr);

private:
    void showEntry(const QString &key);

    QListWidget *m_navigation = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_body = nullptr;
};

} // namespace shell
