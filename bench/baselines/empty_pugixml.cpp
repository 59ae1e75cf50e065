// The smallest program with the core's one required library: the floor of a
// command-line start.
#include <pugixml.hpp>

int main() {
    pugi::xml_document doc;
    return doc.first_child() ? 1 : 0;
}
