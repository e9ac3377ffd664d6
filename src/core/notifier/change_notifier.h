#pragma once

#include <QObject>
#include <optional>

namespace core {

//! Base of every state holder that pages watch: one `changed()` signal.
class ChangeNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void notifyListeners() { emit changed(); }

signals:
    void changed();
};

//! A notifier that carries one optional flag to its listeners.
class OptionalBoolNotifier : public ChangeNotifier
{
    Q_OBJECT
public:
    using ChangeNotifier::ChangeNotifier;

    std::optional<bool> value() const { return m_value; }
    void setValue(std::optional<bool> value)
    {
        if (value == m_value)
            return;
        m_value = value;
        notifyListeners();
    }

private:
    std::optional<bool> m_value;
};

} // namespace core
