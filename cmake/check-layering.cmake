# Refuses an include that breaks the layering of the folders. Every build runs it first:
#   cmake -DSOURCE_DIR=<the tree> -P check-layering.cmake
#
# Our headers are named in quotes by their path from the top of the tree ("platform/Window.h"),
# never in angle brackets (the top of the tree is a folder for quoted includes only, so such a
# header would not even be found) and never through "." or "..". Angle brackets are for the
# system's and the libraries' headers. Every .h, .cpp and .rc file of the folders below belongs
# to the rule of the deepest folder named here that holds it; a file that no rule holds is
# refused, so a new folder gets its rule before it gets code.
cmake_minimum_required(VERSION 3.25)

# The folders our include paths start with.
set(TOP_FOLDERS platform main update tests tools fuzz)

set(RULE_FOLDERS "")
# may_include(<folder> <folders...>): what the files of <folder> may include.
macro(may_include folder)
  list(APPEND RULE_FOLDERS ${folder})
  set("MAY_INCLUDE_${folder}" ${ARGN})
endmacro()

# ---- the programs --------------------------------------------------------------------------
# The platform layer knows nothing of the programs.
may_include(platform platform)
# The window services (tray icon, message box, rounded region, focus subclassing) and the
# themed progress bar stand on the platform alone.
may_include(main/services main/services platform)
may_include(main/progressbar main/progressbar platform)
# The recording: protocol, stream splitting, files, names, figures and title rules. The
# session's state holds the tray icon, so it may use the window services; it never knows the
# windows that show it.
may_include(main/capture main/capture main/services platform)
# The windows of the main program, their handlers and its entry point: every layer below.
may_include(main/windows main/windows main/capture main/services main/progressbar platform)
# Files of main/ outside its folders (the resource script).
may_include(main platform)
# The update program never knows the main program, nor the main program it.
may_include(update update platform)

# ---- tests, tools and fuzz targets, by the layer they test ---------------------------------
# A test folder may include the layer it tests and what that layer may include, the main window
# where a layer of the main program is shown in it, the test helpers of those same layers
# (tests/<layer>) and the helpers every suite shares (tests/support).
may_include(tests/support tests/support platform)
may_include(tests/platform tests/platform tests/support platform)
may_include(tests/services tests/services tests/windows tests/platform tests/support
            main/services main/windows platform)
may_include(tests/progressbar tests/progressbar tests/windows tests/platform tests/support
            main/progressbar main/windows platform)
may_include(tests/capture tests/capture tests/services tests/windows tests/platform tests/support
            main/capture main/services main/windows platform)
may_include(tests/windows tests/windows tests/capture tests/services tests/progressbar
            tests/platform tests/support
            main/windows main/capture main/services main/progressbar platform)
# The update tests sign their updates with the maker's signing (tools/UpdateSigning.h).
may_include(tests/update tests/update tests/platform tests/support update tools platform)
# Stand-alone programs that the tests start.
may_include(tests/helpers)
# The maker's signing and the update list benchmark serve the update program.
may_include(tools tools update tests/support platform)
# The fuzz targets build the pure rules natively, without a Windows header.
may_include(fuzz fuzz main/capture update platform)

# The rule that holds `file` (a path from the top of the tree), or "" when none does.
function(rule_of file out)
  set(best "")
  set(bestLength 0)
  foreach(folder IN LISTS RULE_FOLDERS)
    string(FIND "${file}" "${folder}/" at)
    string(LENGTH "${folder}" length)
    if(at EQUAL 0 AND length GREATER bestLength)
      set(best "${folder}")
      set(bestLength ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# Why the file under `rule` may not include `operand` (the include's text after "#include",
# quotes or brackets and all); "" when it may.
function(refusal rule operand out)
  if(operand MATCHES "^\"([^\"]*)\"")
    set(quoted TRUE)
  elseif(operand MATCHES "^<([^>]*)>")
    set(quoted FALSE)
  else()
    set(${out} "only a header in quotes or angle brackets can be checked" PARENT_SCOPE)
    return()
  endif()
  string(REPLACE "\\" "/" path "${CMAKE_MATCH_1}")
  string(REPLACE "/" ";" parts "${path}")
  # The folder the path starts with; none for a bare file name.
  set(top "")
  if(path MATCHES "^([^/]*)/")
    set(top "${CMAKE_MATCH_1}")
  endif()
  set(reasons "")
  if(path MATCHES "^/" OR "." IN_LIST parts OR ".." IN_LIST parts)
    list(APPEND reasons "a header is named from the top of the tree, without \".\" or \"..\"")
  elseif(NOT top IN_LIST TOP_FOLDERS)
    if(quoted)
      list(APPEND reasons "quotes are for our headers, named from the top of the tree")
    endif()
  else()
    if(NOT quoted)
      list(APPEND reasons "our headers are named in quotes")
    endif()
    set(ok FALSE)
    foreach(folder IN LISTS "MAY_INCLUDE_${rule}")
      string(FIND "${path}" "${folder}/" at)
      if(at EQUAL 0)
        set(ok TRUE)
      endif()
    endforeach()
    if(NOT ok)
      set(allowed ${MAY_INCLUDE_${rule}})
      if(allowed)
        list(JOIN allowed "/, " allowedText)
        list(APPEND reasons "${rule}/ may include ${allowedText}/ only")
      else()
        list(APPEND reasons "${rule}/ includes none of our headers")
      endif()
    endif()
  endif()
  list(JOIN reasons ", and " text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(violations "")
foreach(top IN LISTS TOP_FOLDERS)
  file(GLOB_RECURSE files LIST_DIRECTORIES FALSE
       "${SOURCE_DIR}/${top}/*.h" "${SOURCE_DIR}/${top}/*.cpp" "${SOURCE_DIR}/${top}/*.rc")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
    rule_of("${name}" rule)
    if(rule STREQUAL "")
      list(APPEND violations "  ${name}: no rule says what its folder may include")
      continue()
    endif()
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*(include|include_next|import)([ \t\"<]|$)")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*[a-z_]+[ \t]*" "" operand "${line}")
      refusal("${rule}" "${operand}" reason)
      if(NOT reason STREQUAL "")
        string(STRIP "${operand}" shown)
        list(APPEND violations "  ${name} includes ${shown}: ${reason}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n" text)
  message(FATAL_ERROR "Includes across the layers:\n${text}")
endif()
