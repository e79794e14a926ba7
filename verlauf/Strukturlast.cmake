# verlauf's runs of a model file with a [structure]: the structure of many
# degrees of freedom as a system under a load. Included where Eigen, NLopt
# and nlohmann-json are found (the struktur and auslegung libraries).
add_library(tilger_strukturlast STATIC ${CMAKE_CURRENT_LIST_DIR}/Strukturlast.cpp)
add_library(tilger::strukturlast ALIAS tilger_strukturlast)
target_link_libraries(tilger_strukturlast PUBLIC tilger::verlauf tilger::struktur)
target_link_libraries(verlauf PRIVATE tilger::strukturlast tilger::auslegung)
target_compile_definitions(verlauf PRIVATE MIT_STRUKTUR)
