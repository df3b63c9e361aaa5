# Lays out the functions that reading an element runs side by side
# (cmake/ZavCodeOrder.txt, written by scripts/code-order.sh): each function
# in a section of its own, placed by the linker in the listed order. A
# first load in a fresh process then touches a few pages of the program's
# code instead of pages spread over all of it (each first touch maps up to
# 64 KB around it). GNU gold takes the list as sections, lld as symbols;
# with neither the build keeps the compiler's order.
include(CheckCXXSourceCompiles)

file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/ZavCodeOrder.txt zav_hot_symbols REGEX "^_Z")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/cmake/ZavCodeOrder.txt)
# The files are named after the list's contents, so that a new list changes
# the link command and every program is linked anew in its order.
file(MD5 ${PROJECT_SOURCE_DIR}/cmake/ZavCodeOrder.txt zav_order_hash)
string(SUBSTRING ${zav_order_hash} 0 12 zav_order_hash)
set(zav_order_file ${CMAKE_BINARY_DIR}/ZavCodeOrder-${zav_order_hash})
file(GLOB zav_old_order_files ${CMAKE_BINARY_DIR}/ZavCodeOrder-*.s*)
list(FILTER zav_old_order_files EXCLUDE REGEX "ZavCodeOrder-${zav_order_hash}\\.")
if(zav_old_order_files)
  file(REMOVE ${zav_old_order_files})
endif()
list(TRANSFORM zav_hot_symbols PREPEND ".text." OUTPUT_VARIABLE zav_hot_sections)
list(JOIN zav_hot_symbols "\n" zav_text)
file(WRITE ${zav_order_file}.symbols "${zav_text}\n")
list(JOIN zav_hot_sections "\n" zav_text)
file(WRITE ${zav_order_file}.sections "${zav_text}\n")

set(CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=gold
  "LINKER:--section-ordering-file=${zav_order_file}.sections")
check_cxx_source_compiles("int main() { return 0; }" ZAV_LINKER_GOLD_ORDER)
if(ZAV_LINKER_GOLD_ORDER)
  set(zav_order_link ${CMAKE_REQUIRED_LINK_OPTIONS})
else()
  set(CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=lld
    "LINKER:--symbol-ordering-file=${zav_order_file}.symbols"
    "LINKER:--no-warn-symbol-ordering")
  check_cxx_source_compiles("int main() { return 0; }" ZAV_LINKER_LLD_ORDER)
  if(ZAV_LINKER_LLD_ORDER)
    set(zav_order_link ${CMAKE_REQUIRED_LINK_OPTIONS})
  endif()
endif()
unset(CMAKE_REQUIRED_LINK_OPTIONS)

if(zav_order_link)
  add_compile_options(-ffunction-sections)
  add_link_options(${zav_order_link})
else()
  message(STATUS "ZAV_CODE_ORDER: no linker takes an order of functions; the compiler's order stays")
endif()
