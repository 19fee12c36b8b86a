# The shipped level files as one JSON object for the editor page, {"1": <1.json>, ...}: each
# file is a JSON object itself, so they are joined as they stand.
set(text "{")
set(sep "")
foreach(n RANGE 1 192)
  if(EXISTS ${LEVEL_DIR}/${n}.json)
    file(READ ${LEVEL_DIR}/${n}.json level)
    string(APPEND text "${sep}\"${n}\": ${level}")
    set(sep ",")
  endif()
endforeach()
string(APPEND text "}\n")
file(WRITE ${OUT}.part "${text}")
file(RENAME ${OUT}.part ${OUT})
