// Window tests find controls by their objectName, never through members: a
// missing or mistyped name fails the test with the name, instead of crashing.
#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

// Thrown when a control cannot be found; gtest reports it as a failure of the
// running test, naming the control and the type asked for.
struct Missing_Control : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T> T* Control(const QObject& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromUtf8(name));
    if (!found)
        throw Missing_Control(std::string("no control named \"") + name + "\" of type " +
                              T::staticMetaObject.className() + " in " +
                              window.metaObject()->className());
    return found;
}
