# podium_warnings(target): the project's warning set, clean on every target.
function(podium_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(PODIUM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
