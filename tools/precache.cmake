# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

# Writes into SITE/sw.js the content hash of every file its precache list names, and the store's
# name from them all: a file whose content changes gives a new worker, which renews that file
# for returning visitors. The build runs it; so can whoever edits a file of a built site:
#   cmake -DSITE=path/to/site -P precache.cmake
if(NOT SITE)
  message(FATAL_ERROR "precache.cmake: SITE names the folder of the site")
endif()
set(worker "${SITE}/sw.js")
file(READ "${worker}" text)
string(REGEX MATCHALL "\n  \"[^\"]+\": \"[0-9a-f]*\"" entries "${text}")
if(NOT entries)
  message(FATAL_ERROR "precache.cmake: ${worker} has no precache list")
endif()
set(all "")
foreach(entry IN LISTS entries)
  string(REGEX MATCH "\"([^\"]+)\"" unused "${entry}")
  set(name "${CMAKE_MATCH_1}")
  set(path "${SITE}/${name}")
  if(name STREQUAL "./")
    set(path "${SITE}/index.html")
  endif()
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "precache.cmake: ${path}, named in the precache list, is missing")
  endif()
  file(SHA256 "${path}" hash)
  string(SUBSTRING "${hash}" 0 16 hash)
  string(APPEND all "${name}=${hash},")
  string(REPLACE "${entry}" "\n  \"${name}\": \"${hash}\"" text "${text}")
endforeach()
string(SHA256 content "${all}")
string(SUBSTRING "${content}" 0 16 content)
string(REGEX REPLACE "const CONTENT = \"[0-9a-f]*\";" "const CONTENT = \"${content}\";" text
                     "${text}")
file(WRITE "${worker}" "${text}")
