# Fails when a file of SOURCE_DIR outside core/platform includes a header of
# the operating system: every call to the system goes through core/platform,
# which has one side per system.
#   cmake -DSOURCE_DIR=<src> -P system_headers.cmake
if(NOT IS_DIRECTORY "${SOURCE_DIR}")
    message(FATAL_ERROR "SOURCE_DIR is not a folder: '${SOURCE_DIR}'")
endif()
set(system_header "sys/[^>]+|unistd\\.h|fcntl\\.h|dirent\\.h|pwd\\.h|spawn\\.h|dlfcn\\.h|sched\\.h|poll\\.h")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.hpp")
list(FILTER sources EXCLUDE REGEX "^core/platform/")
list(LENGTH sources count)
if(count EQUAL 0)
    message(FATAL_ERROR "no source files under ${SOURCE_DIR}")
endif()
set(found "")
foreach(source ${sources})
    file(STRINGS "${SOURCE_DIR}/${source}" lines
         REGEX "^[ \t]*#[ \t]*include[ \t]*<(${system_header})>")
    foreach(line ${lines})
        string(STRIP "${line}" line)
        string(APPEND found "\n  ${source}: ${line}")
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "System headers outside core/platform (call the system through "
                        "an interface of core/platform instead):${found}")
endif()
message(STATUS "${count} files outside core/platform, none includes a system header")
