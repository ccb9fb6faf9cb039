# The library's layers, lowest first; a folder includes only those before it.
set(MEXCEL_ROOMS base store biff book)

# mexcel_collect_sources(VAR DIR "cpp;h"): the files with the given endings in
# every layer folder of the library at DIR.
function(mexcel_collect_sources var dir endings)
  set(found)
  foreach(room ${MEXCEL_ROOMS})
    foreach(ending ${endings})
      file(GLOB room_files CONFIGURE_DEPENDS ${dir}/${room}/*.${ending})
      list(APPEND found ${room_files})
    endforeach()
  endforeach()
  set(${var} ${found} PARENT_SCOPE)
endfunction()
