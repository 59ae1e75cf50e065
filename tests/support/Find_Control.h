// Window tests find controls by their objectName, never through members: a
// missing or mistyped name fails the test with the name, instead of crashing.
#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

// Thrown when a control cannot be found; gtest reports it as a failure of the
// running test, naming the control and the type asked for.
struct Missing_Control : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T> T* Control(const QObject& window, const QString& name) {
    T* found = window.findChild<T*>(name);
    if (!found)
        throw Missing_Control("no control named \"" + name.toStdString() + "\" of type " +
                              T::staticMetaObject.className() + " in " +
                              window.metaObject()->className());
    return found;
}
template <class T> T* Control(const QObject& window, const char* name) {
    return Control<T>(window, QString::fromUtf8(name));
}
template <class T> T* Control(const QObject& window, const std::string& name) {
    return Control<T>(window, QString::fromStdString(name));
}
