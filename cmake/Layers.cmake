# The layers of the code: which folders each folder's files may include and its libraries may
# link. A folder may always use itself; "*" may use anything. Folders are matched by their
# longest prefix (platform/sdl/art before platform/sdl before platform).
#
# From the bottom: the engine (platform), the backends beside each other above it (headless,
# sdl with its art, web), then the game's layers melody, core, performance and menus, which know
# nothing of any backend. On top, the executables, the tests, benchmarks and fuzz targets.
set(PODIUM_LAYER_FOLDERS
  platform/sdl/art platform/sdl platform/headless platform/web platform
  melody core performance menus
  app tests bench fuzz tools/web_atlas tools)
set(PODIUM_USES_platform "")
set(PODIUM_USES_platform/headless "platform")
set(PODIUM_USES_platform/sdl/art "")
set(PODIUM_USES_platform/sdl "platform;platform/sdl/art")
set(PODIUM_USES_platform/web "platform")
set(PODIUM_USES_melody "platform")
set(PODIUM_USES_core "platform;melody")
set(PODIUM_USES_performance "platform;melody;core")
set(PODIUM_USES_menus "platform;melody;core;performance")
set(PODIUM_USES_app "*")
set(PODIUM_USES_tests "*")
set(PODIUM_USES_bench "*")
set(PODIUM_USES_fuzz "*")
# Build-time tools may draw with the art and read melodies, but know nothing of the game.
set(PODIUM_USES_tools "platform;platform/sdl/art;melody")
# The browser build's atlas tool builds the game screen to learn the sizes its sprites are shown
# at, and draws them with the art.
set(PODIUM_USES_tools/web_atlas "platform;platform/sdl/art;melody;core;performance;menus")

# podium_folder_of(PATH OUT): the layer folder of a path relative to the source tree, or "".
function(podium_folder_of path out)
  set(found "")
  foreach(folder IN LISTS PODIUM_LAYER_FOLDERS)
    string(LENGTH "${folder}/" n)
    string(SUBSTRING "${path}" 0 ${n} head)
    if(head STREQUAL "${folder}/" OR path STREQUAL folder)
      set(found "${folder}")
      break()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# podium_uses_text(FOLDER OUT): what FOLDER may use, for messages.
function(podium_uses_text folder out)
  string(REPLACE ";" ", " text "${PODIUM_USES_${folder}}")
  if(text STREQUAL "")
    set(text "nothing outside itself")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# podium_may_use(FROM TO OUT): whether folder FROM may include or link folder TO.
function(podium_may_use from to out)
  set(uses "${PODIUM_USES_${from}}")
  if(from STREQUAL to OR "*" IN_LIST uses OR to IN_LIST uses)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()
