// A platform service the program uses through one swappable instance, so that
// tests can install a double: the program's own service until another is
// installed (not owned); installing nullptr goes back to the program's own.
#pragma once

template <class T> class Service {
public:
    explicit Service(T& own) : Own(own), Current(&own) {}
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    T& Get() const { return *Current; }
    void Set(T* service) { Current = service ? service : &Own; }

private:
    T& Own;
    T* Current;
};
