# Writes the names-and-types list of the settings from their table, so that a setting stays one
# line. The list is rewritten only when it changes, so a new default rebuilds the model alone.
#   cmake "-DTABLES=a.inc;b.inc" -DOUTPUT=SettingNames.inc -P SettingNames.cmake
set(text
  "// Generated from the settings table: the name and value type of every setting, in table order.\n// It changes only when a setting is added, renamed or given another type.\n")
foreach(table IN LISTS TABLES)
  file(STRINGS "${table}" entries REGEX "^DEZE_SETTING\\(")
  foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "^DEZE_SETTING\\(([^,]+), ([A-Za-z0-9_]+),")
      message(FATAL_ERROR "${table}: unreadable settings line: ${entry}")
    endif()
    string(APPEND text "DEZE_SETTING_NAME(${CMAKE_MATCH_1}, ${CMAKE_MATCH_2})\n")
  endforeach()
endforeach()
file(WRITE "${OUTPUT}.new" "${text}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
