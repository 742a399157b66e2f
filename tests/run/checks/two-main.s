# Two objects: main calls a function and reads a variable of the other.
	.text
	.globl	_main
_main:
	call	___main
	pushl	_count
	call	_greet
	addl	$4, %esp
	movl	_count, %eax
	subl	$3, %eax
	ret
