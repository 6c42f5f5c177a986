/*
 * Adds one to the includer's counter, on the first inclusion only.
 */
#pragma once
pp_once++;
